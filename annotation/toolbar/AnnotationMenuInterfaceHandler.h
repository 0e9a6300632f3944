#pragma once
// The annotation toolbar: buttons for the freehand pen, text notes, the eraser, ending an edit
// and deleting the edited annotation, with a colour picker and a size slider. It drives the
// annotation manager and follows the manager's mode changes as one of its listeners.
#include <string>
#include <vector>

#include "annotation/anchors/UIAnnStatusListener.h"
#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace eng {
class Animator;
class Graphic;
class Image;
class SceneObject;
class Text;
class Toggle;
class Transform;
}  // namespace eng

namespace tomo {

class AnnotationMenuInterfaceHandler : public eng::Behaviour, public UIAnnStatusListener {
    TOMO_COMPONENT(AnnotationMenuInterfaceHandler)

    eng::Ref<eng::SceneObject> endEditBtn;
    eng::Ref<eng::SceneObject> trashEditBtn;
    eng::Ref<eng::Graphic> freehandFeedback;
    eng::Ref<eng::Toggle> eraseButton;
    std::vector<eng::Ref<eng::Image>> colorIndicators;
    eng::Ref<eng::Transform> sizeIndicator;
    eng::Ref<eng::Text> sizeTextIndicator;
    eng::Vector3 maxScale{1, 1, 1};
    eng::Vector3 minScale{0, 0, 0};
    float minAnnSize = 0.03f;
    float maxAnnSize = 0.25f;
    eng::Ref<eng::SceneObject> colorPicker;
    eng::Ref<eng::SceneObject> sizeSlider;
    eng::Ref<eng::Animator> myAnimator;
    bool ignoreToggle = false;
    eng::Ref<eng::SceneObject> bottomRight;

    // The last toolbar created, or null.
    static AnnotationMenuInterfaceHandler* instance();

    // Pen mode on the anchor of the current view (reporting the freehand tool when analytics).
    void FreehandBtnClick(bool analytics);
    void TextBtnClick();
    void EndEditBtnClick();
    void TrashEditBtnClick();
    void EraserToggled(bool isOn);
    void SetAnnotationColor(eng::Color colour);
    // "#rrggbb" or "#rrggbbaa", "#" optional; a malformed code warns and gives blue.
    void SetAnnotationHexColor(const std::string& hex);
    // Pen width from a slider position between 0 and 1.
    void SetAnnotationSize(float size);
    void ToggleColorPicker();
    void ToggleSizeSlider();
    void SetEraserToggle(bool on);

    // The animator's "Opened" (false before the first frame).
    bool opened() const;

    void Show() override;
    void Hide() override;
    void Edit() override;
    void Draw() override;
    void Erase() override;
    void Write() override {}
    MetaAnnotation GetMeta() override { return {}; }
    void SetMeta(const MetaAnnotation&) override {}

protected:
    void Awake() override;
    void Start() override;

private:
    void SetEditButtons(bool on);
    void SetFeedback(bool on);
    void SetOpened(bool on);
};

}  // namespace tomo
