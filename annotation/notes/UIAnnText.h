#pragma once
// A text note of an annotation anchor: a small panel on the world canvas in front of the host
// object, with its typed text, bold and italic, font size, text and background colours, a drag
// panel and a resize handle. It keeps its place relative to the anchor's point under the zoom
// and saves and restores itself with its anchor.
//
// The note shows the typed text as it is: rich-text markup is not interpreted.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace eng {
class Button;
class Graphic;
class InputField;
class SceneObject;
class Slider;
class Text;
class Transform;
}  // namespace eng

namespace tomo {

class AnnotationAnchor;
class TextSizeSetter;
class UITextStyleControl;

class UIAnnText : public eng::Behaviour {
    TOMO_COMPONENT(UIAnnText)

    // One saved note. The drag panel's and the resize handle's world positions are saved as
    // they are at zoom 1, so that the note comes back at its offset from the anchor's point
    // whatever the zoom when it is restored.
    struct UIAnnTextSS {
        TOMO_RECORD(UIAnnTextSS)
        std::string text;
        bool bold = false;
        bool oblique = false;
        eng::Vector3 position;
        eng::Vector3 sizeLimiter;
        eng::Color frontColour;
        eng::Color backColour;
        float textSize = 0;
    };

    // Longest text a restored note takes (longer saved texts are cut, with a warning).
    static constexpr size_t kMaxTextBytes = 10000;

    eng::Ref<eng::Text> targetText;
    eng::Ref<eng::InputField> inputField;
    std::vector<eng::Ref<eng::SceneObject>> toEnable;
    eng::Ref<eng::Button> endEditButton;
    eng::Ref<UITextStyleControl> styleController;
    eng::Ref<eng::Transform> dragger;
    eng::Ref<eng::Graphic> backPanel;
    eng::Ref<eng::Graphic> colourPicker;
    eng::Ref<eng::Graphic> backPicker;
    eng::Ref<eng::Transform> dragPanel;
    eng::Ref<TextSizeSetter> textSize;

    eng::Ref<AnnotationAnchor> anchor;
    float zoom = 1;
    eng::Vector3 realPosition;

    void EnableEdit();
    // Ends text entry (the end-edit button's click, when the note has one) and hides the
    // editing controls.
    void DisableEdit();
    void SetState(bool on);

    void SetZoom(float value, bool updatePosition);
    void SetPosition();
    void ChangePosition();
    // "OnDragEnd", sent by the drag panel after a drag of the note.
    void OnDragEnd();

    // A note without its end-edit button saves all the same (what it shows is what it holds).
    UIAnnTextSS SaveState();
    void Restore(const UIAnnTextSS& saveState);

    // The box round what the note draws on the screen (pixels from the bottom left), as the
    // world canvas's camera shows it; nothing when it draws nothing.
    std::optional<eng::Rect> ScreenArea() const;
    // Those of every note shown (enabled and active), kept by the engine as notes come and go.
    static std::vector<eng::Rect> ShownAreas();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Vector3 AnchorPoint() const;
    // A world point of the note as it would be at zoom 1.
    eng::Vector3 Unzoomed(eng::Vector3 point) const;
    void EndTextEntry();
};

// The font size of the note's texts from a slider: baseSize + multiplier x the value.
class TextSizeSetter : public eng::Behaviour {
    TOMO_COMPONENT(TextSizeSetter)

    std::vector<eng::Ref<eng::Text>> toChangeSize;
    std::vector<eng::Ref<eng::Text>> toPrintSize;
    eng::Ref<eng::Slider> targetSlider;
    int baseSize = 10;
    int multiplier = 2;
    float currSize = 0;

    float currentSize() const { return currSize; }
    void SetSize(float size);
    void SetStartSize(float size);

protected:
    void Start() override;
};

// Bold and italic of a list of texts.
class UITextStyleControl : public eng::Behaviour {
    TOMO_COMPONENT(UITextStyleControl)

    bool bold = false;
    bool italic = false;
    std::vector<eng::Ref<eng::Text>> targetTexts;

    bool isBold() const { return bold; }
    bool isItalic() const { return italic; }
    void SwitchBold();
    void SwitchItalic();
    void SetBold(bool on);
    void SetItalic(bool on);
    void UpdateState();

protected:
    void Start() override;
};

}  // namespace tomo
