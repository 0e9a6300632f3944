#pragma once
// What the two highlighters share: the toggle rule, hexadecimal colours, the colour buttons of
// their submenu and the colour-picker panel. A derived highlighter collects and prepares its
// parts and shows or hides the highlight.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "objects/materials/IMOHighlight.h"
#include "objects/menus/MOMenuBehaviour.h"

namespace eng {
class SceneObject;
}

namespace tomo {

class UIColorPicker;

// The name of a highlight colour button: "Highlight_Color (r, g, b; a)", each component in its
// shortest decimal text, with a "." whatever the culture.
std::string HighlightButtonName(eng::Color c);

// A highlight colour read from hexadecimal text, or why it could not be read.
struct HexColor {
    std::optional<eng::Color> color;
    std::string error;
};
// "#" removed, either case; exactly eight digits give the alpha, otherwise `alpha` is used and
// digits after the sixth are ignored.
HexColor ReadHexColor(std::string_view hex, float alpha);

class MOHighlighter : public MOMenuBehaviour, public IMOHighlight {
    TOMO_COMPONENT(MOHighlighter)

    // The parts; the scene may list them, and automatic parts are added on initialisation.
    std::vector<eng::Ref<eng::SceneObject>> highlightObjects;
    bool addHighlightsAutomatically = true;
    // The colour of the last highlight.
    eng::Color highlightColor = eng::Color::blue;

    void Highlight(eng::Color c) override;
    // In the highlighter's own default colour.
    void Highlight();
    void HighlightWithHex(const std::string& hex) override;
    void Unhighlight() override;
    void ToggleHighlight() override;

    // The colour-picker panel, made on first use; each pick highlights in the picked colour.
    void ShowColorPicker();
    void ColorPicked(eng::Color c);
    void DonePickingColor();
    void CanceledPickingColor();

    bool isHighlighted() const { return highlighted; }
    eng::SceneObject* colorPickerPanel() const { return colorPicker.get(); }

protected:
    void Awake() override { Initialize(); }
    // Once: collects and prepares the parts, then builds the buttons and the submenu.
    void Initialize();

    // Adds the automatic parts to `highlightObjects`.
    virtual void CollectParts() = 0;
    // What a child's name holds to be an automatic part, for the warning when there is none:
    // "\"highlight\"".
    virtual std::string PartNameWords() const = 0;
    virtual void PrepareParts() {}
    // Shows the highlight in `c`; returns the colour to keep as `highlightColor`.
    virtual eng::Color ShowHighlight(eng::Color c) = 0;
    virtual void HideHighlight() = 0;
    virtual eng::Color DefaultColor() const = 0;

    // The listed parts, each once, without empty entries.
    std::vector<eng::SceneObject*> Parts() const;

private:
    void BuildMenu();
    void HidePicker(const char* line);

    std::vector<eng::Color> colors{eng::Color::blue, eng::Color::red, eng::Color::yellow, eng::Color::green};
    eng::Ref<eng::SceneObject> colorPicker;
    eng::Ref<UIColorPicker> myPicker;
    bool highlighted = false;
    bool initialized = false;
};

}  // namespace tomo
