/*
 * Switches a map between its flat form and a globe, and moves the camera to suit. ToggleMode sets
 * prop and arranges the camera; the folding itself is done by SphereMorph::Update when it sees the
 * new prop. cameraPos is a marker put at the camera's place and listed among the folded objects,
 * so the fold carries it along and SetCameraRound later takes the camera to it. Toggling depends
 * on rigReady_: until the first Update has found the camera controller, orbit and centre-pan
 * behaviours, ToggleMode does nothing.
 */
#include "kits/math/geometry/globe/PlanoParaEsfera.h"

#include "camera/core/MCam.h"
#include "camera/motion/MCTRotateAround.h"
#include "camera/motion/MCTSelectMoveTo.h"
#include "camera/rig/MCAMoveCentre.h"
#include "camera/selection/reactions/MCTGDefault.h"
#include "camera/selection/reactions/MCTToggleConfig.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/NumberText.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/bars/TopMenu.h"
#include "shell/CoroutineHelper.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(PlanoParaEsfera, SphereMorph, fields(mctg, deactivateOnSphere),
              methods(ToggleMode, ResetCamera, SetCameraRound, ResetBuffer, Purge))
TOMO_REGISTER(SpherifierButton, eng::Behaviour, fields(esferificador), methods(ToggleMode))

namespace {
constexpr const char* kButtonTemplate = "GlobeToPlaneBtn";
constexpr const char* kButtonName = "GlobeToPlaneButton";
}  // namespace

void PlanoParaEsfera::Awake() { Initialize(); }

// The camera and top-bar steps wait for the first frame's updates: by then every start of the
// scene ran, so the camera rig and the top bar exist whatever the order of the scene's objects.
void PlanoParaEsfera::Update() {
    if (!setUp_) {
        // Set before the call, so a setup that fails is not tried again on each Update.
        setUp_ = true;
        SetUpOnFirstFrame();
    }
    SphereMorph::Update();
}

void PlanoParaEsfera::SetUpOnFirstFrame() {
    MakeButton();
    eng::SceneObject* holder = eng::SceneObject::Create("CameraPos", gameObject());
    if (!holder) return;  // the map stays flat
    cameraPos = holder->transform();
    // Awake has already recorded the start poses of targetObjects, so this late entry needs its
    // own recording; without one SetTransform would leave it where it is.
    targetObjects.push_back(cameraPos);
    SetUpTransStart(*holder->transform());
    rigReady_ = FindCameraRig();
    if (!rigReady_) {
        eng::Log::Warning("PlanoParaEsfera on " + gameObject()->name +
                          ": no camera rig (camera controller, orbit and centre-pan behaviours); the map stays flat");
        return;
    }
    // Starting from 1 makes the toggle take its plane branch, so the scene opens with prop 0 and
    // the camera set for the flat map.
    prop = 1;
    ToggleMode();
}

void PlanoParaEsfera::MakeButton() {
    auto tmpl = StyleManager::GetTemplate(kButtonTemplate);
    eng::RectTransform* holder = TopMenu::Existing() ? TopMenu::GetSpecialButtonsHolder() : nullptr;
    if (!tmpl || !holder) {
        eng::Log::Warning("PlanoParaEsfera on " + gameObject()->name + ": no top bar or no \"GlobeToPlaneBtn\" template; no button");
        return;
    }
    eng::SceneObject* b = eng::Instantiate(*tmpl, holder->gameObject(), false);
    if (!b) return;
    b->name = kButtonName;
    intButton = b;
    if (auto* s = b->GetComponent<SpherifierButton>()) s->esferificador = this;
}

bool PlanoParaEsfera::FindCameraRig() {
    MCTGDefault* setup = mctg.get();
    if (!setup || !MCam::GetInstance()) return false;
    rotator = setup->GetComponent<MCTRotateAround>();
    mover = setup->GetComponent<MCAMoveCentre>();
    moveTo = setup->GetComponent<MCTSelectMoveTo>();
    if (MCAMoveCentre* m = mover.get()) m->resetOnSelect = false;
    if (MCTSelectMoveTo* m = moveTo.get(); m && m->targetTransform) planePos = m->targetTransform->position();
    // moveTo is optional and is tested at each use; without rotator or mover the map stays flat.
    return rotator && mover;
}

void PlanoParaEsfera::OnEnable() {
    if (eng::SceneObject* b = intButton.get()) b->SetActive(true);
}

void PlanoParaEsfera::OnDisable() {
    if (eng::SceneObject* b = intButton.get()) b->SetActive(false);
}

void PlanoParaEsfera::ToggleMode() {
    if (!rigReady_) return;
    // Read before the camera moves, for SetCameraRound to put back.
    if (LessonInterface* init = interface_hooks::Instance()) lastZoom = init->GetZoom();
    if (prop > 0.9f) {
        prop = 0;
        SetCamConfig("Plane");
        SetToPlane();
    } else {
        prop = 1;
        SetCamConfig("Sphere");
        SetToSphere();
    }
}

void PlanoParaEsfera::SetCamConfig(const std::string& title) {
    // An empty optional means the search has not run yet, an empty list that it found nothing. The
    // search starts at the parent, so configs on sibling objects count too, and its result is
    // kept: ones added later are not seen.
    if (!toggleConfigs) {
        toggleConfigs.emplace();
        eng::SceneObject* root = gameObject()->parent() ? gameObject()->parent() : gameObject();
        for (MCTToggleConfig* c : root->GetComponentsInChildren<MCTToggleConfig>()) toggleConfigs->push_back(c);
    }
    for (const auto& ref : *toggleConfigs)
        if (MCTToggleConfig* c = ref.get()) c->ApplyCamConfigWithTitle(title);
}

void PlanoParaEsfera::Later(void (PlanoParaEsfera::*step)()) {
    // The step runs later, when this object may be gone, so the callback holds a reference it can
    // test rather than a bare this.
    eng::Ref<PlanoParaEsfera> self = this;
    CoroutineHelper::CallMethodLater(1, [self, step] {
        if (PlanoParaEsfera* morph = self.get()) (morph->*step)();
    });
}

void PlanoParaEsfera::SetToPlane() {
    MCam* cam = MCam::GetInstance();
    if (MCTSelectMoveTo* m = moveTo.get()) {
        if (m->targetTransform) m->targetTransform->SetPosition(planePos);
        m->updateToCameraPos = false;
    }
    // Measured before the steps below move the pivot and the camera, so that SetCameraPlane can
    // keep the same distance.
    const float dist = mover->targetCentre ? eng::Vector3::Distance(mover->targetCentre->position(), cam->transform()->position()) : 0;
    if (eng::Camera* view = cam->targetCamera.get()) cameraPos->SetPosition(view->transform()->position());
    SetCameraPosPlane();
    // Recorded after the marker has been put on the map, since the fold works from this start
    // pose.
    SetUpTransStart(*cameraPos);
    // Limits closed to 0 leave the orbit no range while the map is flat.
    rotator->minXAngle = rotator->maxXAngle = rotator->minYAngle = rotator->maxYAngle = 0;
    mover->SetEnabled(true);
    SetCameraPlane(dist);
    if (eng::SceneObject* o = deactivateOnSphere.get()) o->SetActive(true);
    Later(&PlanoParaEsfera::ResetCamera);
}

void PlanoParaEsfera::SetCameraPosPlane() {
    // The first call comes from the setup toggle, when there is no globe view to convert, so the
    // marker stays at the camera.
    if (first) {
        first = false;
        return;
    }
    if (!centre) return;
    const eng::Vector2 at = PlanePointFor(*centre, cameraPos->position() - centre->position(), mapSize);
    cameraPos->SetPosition(centre->TransformPoint({at.x, at.y, 0}));
}

eng::Vector2 PlanoParaEsfera::PlanePointFor(const eng::Transform& c, eng::Vector3 offset, eng::Vector2 size) {
    // Longitude runs from 0 at forward through 90 at right, and s shifts it so that forward lands
    // in the middle of the map, with the seam behind. With a unit map and an unrotated centre, an
    // offset of (5,0,0) has longitude 90, s 90 and colatitude 90 and gives (0.5, 0); (-5,0,0) has
    // longitude 270 and s 270 and gives (-0.5, 0). A colatitude of 0 gives y = 1, and 180 gives y
    // = -1.
    const eng::Vector3 to = eng::Vector3::ProjectOnPlane(offset, c.up());
    const float angleF = eng::Vector3::Angle(c.forward(), to);
    const float angleR = eng::Vector3::Angle(c.right(), to);
    const float longitude = angleR > 90 ? 360 - angleF : angleF;
    const float s = longitude > 180 ? 540 - longitude : 180 - longitude;
    const float colatitude = eng::Vector3::Angle(c.up(), offset);
    return {-((s / 180) - 1) * size.x, -((colatitude / 90) - 1) * size.y};
}

void PlanoParaEsfera::SetCameraPlane(float dist) {
    MCam* cam = MCam::GetInstance();
    if (!cam || !mover) return;
    cam->RotateBy(eng::Vector2::zero);
    mover->MoveTo(cameraPos->position());
    eng::Transform* pivot = mover->targetCentre.get();
    if (!pivot) return;
    // The pivot must be in place first: the camera stands dist along its local z axis and looks
    // back at it.
    cam->transform()->SetPosition(pivot->TransformPoint({0, 0, dist}));
    cam->LookAt(pivot->position(), false);
}

void PlanoParaEsfera::SetToSphere() {
    MCam* cam = MCam::GetInstance();
    if (MCTSelectMoveTo* m = moveTo.get()) m->updateToCameraPos = true;
    if (eng::Camera* view = cam->targetCamera.get()) cameraPos->SetPosition(view->transform()->position());
    // The camera's present place becomes the marker's flat pose, from which the fold bends it.
    SetUpTransStart(*cameraPos);
    rotator->minXAngle = -180;
    rotator->maxXAngle = 180;
    rotator->minYAngle = -75;
    rotator->maxYAngle = 75;
    mover->SetEnabled(false);
    if (eng::Transform* pivot = mover->targetCentre.get()) pivot->SetLocalPosition(eng::Vector3::zero);
    Later(&PlanoParaEsfera::SetCameraRound);
    if (eng::SceneObject* o = deactivateOnSphere.get()) o->SetActive(false);
    Later(&PlanoParaEsfera::ResetCamera);
}

void PlanoParaEsfera::SetCameraRound() {
    MCam* cam = MCam::GetInstance();
    if (!cam || !cameraPos) return;
    cam->MoveTo(cameraPos->position(), false);
    if (centre) cam->LookAt(centre->gameObject(), false);
    if (LessonInterface* init = interface_hooks::Instance()) init->SetZoom(lastZoom, true);
}

void PlanoParaEsfera::ResetCamera() {
    if (MCam* cam = MCam::GetInstance()) cam->RotateBy(eng::Vector2::zero);
}

void PlanoParaEsfera::ResetBuffer() {
    for (const auto& t : targetMeshs)
        if (t)
            if (auto* i = t->gameObject()->GetComponent<MeshInterpoler>()) eng::DestroyImmediate(i);
}

void PlanoParaEsfera::Purge() {
    std::erase_if(targetObjects, [](const auto& r) { return !r; });
    std::erase_if(targetMeshs, [](const auto& r) { return !r; });
    for (MeshToCilinder* c : GetComponents<MeshToCilinder>()) eng::DestroyImmediate(c);
}

std::string PlanoParaEsfera::DebugState() const {
    return "prop " + eng::FixedText(prop, 6) + (onGlobe() ? " sphere" : " plane");
}

void SpherifierButton::ToggleMode() {
    PlanoParaEsfera* morph = esferificador.get();
    if (!morph) return;
    MCam* cam = MCam::GetInstance();
    // Read before the toggle, so that the same object can be selected again after the camera has
    // been rearranged.
    eng::SceneObject* target = cam ? cam->targetObject.get() : nullptr;
    morph->ToggleMode();
    if (!cam || !target) return;  // nothing was selected: nothing to select again
    cam->UnSelect(true);
    cam->Select(target, 2);
}

}  // namespace tomo
