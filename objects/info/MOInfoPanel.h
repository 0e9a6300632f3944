#pragma once
// A model object's information panel: a title and a column of widgets (texts, images, buttons,
// sliders, checkboxes, spacers) read from the object's information text in a translation file.
// It adds an information toggle to the object's menu; the toggle shows the widgets in the
// scene's information window. Widget use is reported to the panel's listeners and, when the line
// names an allowed message, by that message to `messageTarget`.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routines/Event.h"
#include "objects/info/MOInfoMarkup.h"
#include "objects/info/MOInfoWindowManager.h"
#include "objects/menus/MOMenu.h"  // MOMenuBehaviour::menu() reads it
#include "objects/menus/MOMenuBehaviour.h"

namespace eng {
class Slider;
class Toggle;
class Value;
}  // namespace eng

namespace tomo {

class MOInfoPanel : public MOMenuBehaviour {
    TOMO_COMPONENT(MOInfoPanel)

    using ClickListener = std::function<void(const std::string& btnID)>;
    using SliderListener = std::function<void(const std::string& sliderID, float value)>;
    using CheckboxListener = std::function<void(const std::string& checkboxID, bool value)>;

    // Prefix of the panel's messages: objectID + "_TITLE" (window title), objectID + "_INFO" (lines).
    std::string objectID;
    std::string translationFile = "MOObjectInfo";
    // Receiver of the lines' messages; none means the panel's own object.
    eng::Ref<eng::SceneObject> messageTarget;
    // The only messages the lines may send (information texts can be replaced from outside the
    // book); empty: none.
    std::vector<std::string> allowedMessages;

    // Shows or hides the panel in the information window; the information toggle calls it.
    void ToggleInfoPanel(bool show);
    void ToggleOn();
    void ToggleOff();
    // The window hid this panel: its toggle goes off.
    void WindowWasHidden();
    bool IsShowing() const { return showing; }
    // The toggle on the panel's submenu, or null (texts or template missing).
    eng::Toggle* InfoToggle() const;

    // The widget of a line id, or null.
    eng::RectTransform* GetContentById(const std::string& id);
    // The line id of one of the panel's widgets; empty for widgets without one (or not the panel's).
    std::string GetIdOf(const eng::SceneObject* widget) const;
    // Adds a widget of the caller's to the panel (shown again at once when showing, under `title`
    // when given).
    void AddContentToList(eng::RectTransform* content, const std::optional<std::string>& title = std::nullopt);
    void RemoveContentFromList(eng::RectTransform* content);

    // Listeners go with their owner, in the order added.
    void AddButtonListener(const eng::Object* owner, ClickListener listener);
    void AddSliderListener(const eng::Object* owner, SliderListener listener);
    void AddCheckboxListener(const eng::Object* owner, CheckboxListener listener);

    // Sets a widget's value without reporting it; later changes are reported as before.
    void SetSliderValue(const std::string& sliderID, float value);
    void SetCheckboxValue(const std::string& checkboxID, bool value);

protected:
    void Awake() override;

private:
    // A slider or checkbox with what its reaction reports.
    template <class Widget>
    struct Control {
        eng::Ref<Widget> widget;
        std::string message;
    };

    void Initialize();
    void MakeInfoToggle();
    void BuildWidgets();
    eng::RectTransform* BuildWidget(const InfoLine& line);
    void FillButton(eng::SceneObject& widget, const InfoLine& line);
    void FillImage(eng::SceneObject& widget, const InfoLine& line);
    void FillSlider(eng::SceneObject& widget, const InfoLine& line);
    void FillCheckbox(eng::SceneObject& widget, const InfoLine& line);
    void FillText(eng::SceneObject& widget, const InfoLine& line);
    void ShowInWindow(const std::optional<std::string>& windowTitle);
    MOInfoWindowManager::HideWindowListener HideListener();

    void AttachReaction(eng::Slider& slider, const std::string& id, const std::string& message);
    void AttachReaction(eng::Toggle& toggle, const std::string& id, const std::string& message);
    void ReportClick(const std::string& id, const std::string& message);
    void ReportSlider(const std::string& id, float value, const std::string& message);
    void ReportCheckbox(const std::string& id, bool value, const std::string& message);
    void SendLineMessage(const std::string& message, const eng::Value& arg);

    std::string title;
    bool setUp = false;  // both texts were found
    std::optional<std::vector<eng::Ref<eng::RectTransform>>> contents;
    std::map<std::string, eng::Ref<eng::RectTransform>> contentById;
    eng::Ref<eng::SceneObject> infoMenuGO;
    bool showing = false;
    eng::Event<const std::string&> clickListeners;
    eng::Event<const std::string&, float> sliderListeners;
    std::map<std::string, Control<eng::Slider>> slidersById;
    eng::Event<const std::string&, bool> checkboxListeners;
    std::map<std::string, Control<eng::Toggle>> checkboxById;
    bool wasInitialized = false;
};

}  // namespace tomo
