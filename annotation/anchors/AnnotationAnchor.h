#pragma once
// An annotation anchor: what was drawn and written from one viewpoint on one object (its host).
// It remembers the viewpoint, the point looked at and the step it was made in, owns a pen with
// its strokes and a list of text notes, and floats a small clickable marker (the selector) in
// the scene; a click on the selector brings the camera back and reopens the anchor for editing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "annotation/anchors/AnnotationRecords.h"
#include "annotation/pen/MouseLineDraw.h"
#include "camera/input/ScreenInput.h"
#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

class MCam;
class UIAnnText;

class AnnotationAnchor : public eng::Behaviour {
    TOMO_COMPONENT(AnnotationAnchor)

    static constexpr const char* selectorPrefabName = "PlanoSelecao";
    static constexpr const char* textPrefabPath = "UIAnnotationTextPanel";

    std::unique_ptr<MouseLineDraw> drawer;
    std::vector<eng::Ref<UIAnnText>> texts;
    std::shared_ptr<eng::Material> targetMaterial;
    eng::Color targetColor = eng::Color::blue;
    int textCount = 0;
    eng::Ref<MCam> mcam;
    float scale = 1;
    float defaultDistance = 6;
    eng::Color selectorBackground{0.1f, 0.1f, 0.1f, 0.1f};
    std::string stepId;
    eng::Vector3 position;
    eng::Vector3 lookThrough;
    eng::Vector3 anchorPosition;
    eng::Ref<eng::Transform> selector;
    bool initialized = false;
    bool showing = true;
    ScreenInput::Handler selectHandler;
    float startWidth = 1;
    std::vector<MetaAnnotation> meta;
    // Set once DestroyAnnotation has removed the component (it goes at the end of the frame).
    bool removed = false;
    // The most of the view's height the selector covers: nearer the camera it is drawn smaller.
    static constexpr float kSelectorMostViewShare = 0.08f;

    virtual void Initialize();
    virtual void DestroyAnnotation();
    // Puts the camera at the anchor's viewpoint: entering lets the host's camera behaviours carry
    // it there, leaving places it at once.
    virtual void Select(MCam* targetCamera, bool enter);

    void CalcPosition();
    void SetWidth(float width);
    void SetColour(eng::Color colour);
    // A fresh copy of the material coloured targetColor, which the pen takes.
    void UpdateMaterial();
    void Show();
    void Hide();
    bool Showing() const { return showing; }
    // True when no note remains and the pen holds no stroke.
    bool Empty();
    UIAnnText* AddText();
    void StartDraw();
    void StartErase();
    void StopDraw();
    void EnableEdit();
    void DisableEdit();
    void EnableSelect();
    void DisableSelect();
    // The selector's click.
    void EditThis();
    void SetZoom(float value);
    void CreateSelector(bool show);
    // Nothing when saving fails (logged).
    std::optional<AnnotationAnchorSS> SaveState();
    void Restore(const AnnotationAnchorSS& saveState);

    // The live notes.
    std::vector<UIAnnText*> LiveTexts() const;
    bool Orthographic() const;
    std::string DebugState() const override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void DestroyElements();
    MCam* Camera() const;

private:
    // Scales the selector down from its made size while it would cover more of the view than
    // kSelectorMostViewShare (a camera zoomed in comes close to it).
    void BoundSelectorOnScreen();
    eng::Vector3 selectorMadeScale;
};

// The kind made under an orthographic camera: its viewpoint comes from the host's default camera
// set-up and centre pan, selecting it leaves the camera where it is, and destroying it removes
// only its strokes and notes.
class AnnotationAnchorFixed : public AnnotationAnchor {
    TOMO_COMPONENT(AnnotationAnchorFixed)

    void Initialize() override;
    void DestroyAnnotation() override;
    void Select(MCam* targetCamera, bool enter) override;
};

// Sets the factor that scales new notes and the pen width under an orthographic camera.
class SetOrthoSizeMod : public eng::Behaviour {
    TOMO_COMPONENT(SetOrthoSizeMod)
    float modSize = 1;

protected:
    void Awake() override;
};

}  // namespace tomo
