#pragma once
// The scene's annotation manager: finds or makes the annotation anchor of the current view,
// switches between looking, editing, drawing, erasing and writing, applies the pen's colour and
// width, shows only the anchors of the current step, scales every annotation by the plotter's
// zoom, tells its listeners (the toolbar) of each mode change, and saves and restores every
// anchor as the persistence participant "AnnManMk2StateManager".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "annotation/QorSerial.h"
#include "annotation/anchors/AnnotationRecords.h"
#include "annotation/anchors/UIAnnStatusListener.h"
#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/scene3d/looks/Material.h"

namespace tomo {

class AnnotationAnchor;
class MCALockCamera;
class MCam;

class AnnotationManagerMk2 : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(AnnotationManagerMk2)

    static constexpr const char* persistenceId = "AnnManMk2StateManager";

    eng::Ref<MCam> targetCamera;
    float maxDist = 2;
    float defaultDistance = 6;
    eng::Color defaultColor = eng::Color::blue;
    float defaultWidth = 0.2f;
    std::shared_ptr<eng::Material> defaultMaterial;
    eng::Ref<MCALockCamera> cameraLock;
    eng::Ref<AnnotationAnchor> currentAnchor;
    bool _showing = true;
    bool initialized = false;
    std::vector<eng::Ref<eng::SceneObject>> toActivateOnEdit;
    std::vector<eng::Ref<AnnotationAnchor>> allAnchors;
    UIAnnStatusListenerList statusListeners;
    float currentZoom = 1;
    // Saved anchors waiting for their host object, by its persistent identifier.
    std::map<std::string, std::vector<AnnotationAnchorSS>> toRestoreLater;

    // The scene's manager, made (on a new object "AnnotationManagerMk2") when there is none.
    static AnnotationManagerMk2* instance();
    // The manager when there is one; never makes one.
    static AnnotationManagerMk2* Existing();
    // True while an annotation is edited; camera and drag input stand still meanwhile. The
    // engine's; false at start.
    static bool& editing();
    // Scales new notes and the pen width under an orthographic camera (1 at start).
    static float& orthoCamMod();
    // The zoom of the scene's manager, 1 without one.
    static float CurrentZoom();
    // Ends editing and shows only the anchors of the step.
    static void ShowStep(const std::string& stepId);

    bool showing() const { return _showing; }
    void Initialize();

    // The object annotated from the current view: the camera's target, else the scene's
    // AnnotationSceneHost object; null when there is neither.
    eng::SceneObject* AnchorHost() const;
    // The anchor of the current view: the edited one, else a close one on the anchor host,
    // else a new one (none without a host).
    AnnotationAnchor* GetAnchor();
    AnnotationAnchor* FindAnchor();
    AnnotationAnchor* GetNewAnchor();
    bool IsClose(AnnotationAnchor* anchor) const;

    void ShowAnnStep(const std::string& stepId);
    void StartEdit();
    void StartEdit(AnnotationAnchor* anchor);
    void EndEdit(bool destroy);
    void StartDraw(bool sendAnalytics);
    void StopDraw();
    void StartErase();
    void AddText();
    void AddAnnotation();
    // "#rrggbb" (the "#" may be missing); a short or non-hexadecimal code warns and gives blue.
    void SetColour(const std::string& code);
    void SetColour(float r, float g, float b);
    void SetColour(eng::Color colour);
    void SetWidth(float width);
    void SetZoom(float value);
    float GetZoom() const { return currentZoom; }
    void Show();
    void Hide(bool destroy);
    void DestroyAnnotation();
    void DestroyAnnotation(AnnotationAnchor* anchor);
    void ClearAll();
    void AddListener(UIAnnStatusListener* listener);
    void AddEditHolder(eng::SceneObject* object);
    void AddAnchor(AnnotationAnchor* anchor);
    void RegisterUIControl(eng::Component*) {}
    std::vector<MetaAnnotation> GetMeta();
    void SetMeta(const std::vector<MetaAnnotation>& metas);

    // The live anchors, in creation order.
    std::vector<AnnotationAnchor*> Anchors();

    std::string Serialize() override;
    // Parses first; on success clears every annotation and the waiting ones, then restores.
    // False (nothing changed, the reason logged) for a text that does not read.
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return true; }

    std::string DebugState() const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LimparLista();
    void LateRestore(const std::string& idU, eng::SceneObject* object);
    void DoRestore(eng::SceneObject* object, const AnnotationAnchorSS& saved);
    void SetEditObjects(bool on);
    void SetCameraLock(bool on);
};

}  // namespace tomo
