#pragma once
// The scene's one information window ("MOInfoWindow" on the overlay canvas): shows the widgets of
// one model object's information panel at a time and tells that panel when it is hidden.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"

namespace eng {
class RectTransform;
class SceneObject;
class Text;
struct Template;
}  // namespace eng

namespace tomo {

class MOInfoWindowManager : public eng::Behaviour {
    TOMO_COMPONENT(MOInfoWindowManager)

    // Whom to tell when the shown panel is hidden. A listener is known by its owner and kind, not
    // by its function: a panel shown again with a new listener of the same owner and kind is the
    // same panel and is not told that it was hidden. It is called only while its owner lives.
    struct HideWindowListener {
        eng::ObjectId owner;
        std::string kind;
        std::function<void()> call;

        bool SameAs(const HideWindowListener& other) const { return owner == other.owner && kind == other.kind; }
        explicit operator bool() const { return static_cast<bool>(call); }
        void Notify() const;
    };

    eng::Ref<eng::Text> titleText;

    // The scene's manager, made with its window on first use.
    static MOInfoWindowManager* Instance();
    // Shows `content` (a panel's widgets, in order) in the window under `title` (none keeps the
    // current title); the widgets of other panels stay in the window, hidden, and the panel shown
    // before learns that it was hidden.
    static void ShowInfo(const std::string& id, const std::optional<std::string>& title,
                         const std::vector<eng::Ref<eng::RectTransform>>& content, HideWindowListener listener);
    // Hides the window and tells the shown panel; nothing while the scene has no manager.
    static void HideWindow();
    static void ChangeCurrentTitle(const std::string& newTitle);
    // The object id of the panel shown, empty when none.
    static std::string GetCurrWindowID();

    eng::SceneObject* window() const;
    eng::RectTransform* contentHolder() const;

protected:
    void Awake() override;

private:
    void BuildWindow();
    void Show(const std::string& id, const std::optional<std::string>& title,
              const std::vector<eng::Ref<eng::RectTransform>>& content, HideWindowListener listener);
    void Hide();

    std::shared_ptr<const eng::Template> windowTemplate;
    eng::Ref<eng::SceneObject> infoWindow;
    eng::Ref<eng::RectTransform> infoHolder;
    std::string currID;
    HideWindowListener currListener;
};

}  // namespace tomo
