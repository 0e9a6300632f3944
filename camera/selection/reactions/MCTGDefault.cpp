/*
 * Turns one set of camera parameters into the separate behaviours that carry them out. Awake runs
 * Setup, which finds or adds the distance, orbit and look behaviours on the object and copies the
 * values into them, then adds the move, centre pan and blinking hint when their parameters ask for
 * them. Since those behaviours hold copies, a changed field reaches them through another Setup, as
 * MCTToggleConfig does. The hint is made once its size and place are known, and Blink later shows
 * it for a limited time.
 */
#include "camera/selection/reactions/MCTGDefault.h"

#include <algorithm>

#include "camera/core/MCam.h"
#include "camera/motion/MCTControlDistance.h"
#include "camera/motion/MCTLookAtTimeRel.h"
#include "camera/motion/MCTRotateAround.h"
#include "camera/motion/MCTSelectMoveTo.h"
#include "camera/rig/MCAMoveCentre.h"
#include "camera/selection/actions/MCAClickSelect.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "shell/interface/StyleManager.h"

namespace tomo {

TOMO_REGISTER(CenterMoveParam, void,
              fields(cameraLimits, cameraLimitRoot, sensitivity, scale, targetButton, planar, linear, IgnoreRaycasts))
TOMO_REGISTER(MCTGDefault, eng::Behaviour,
              fields(minDist, maxDist, lookScale, normalizeScaleTransforms, moveTime, lookProportion, minY, maxY, minX,
                     maxX, cameraPosition, center, targetCollider, parentSelectable, shouldShowBlinker, drawAssist,
                     assistWhenSelected, blinkSize, blinkTime, centerMove),
              methods(Setup, Blink, DeactivateBlink, CreateAnchor, SelectSelf, Hide))

namespace {

// Added to the hint material's own render queue instead of replacing it: 3000 would become 3010.
constexpr int kBlinkQueueRaise = 10;

// Lets a repeated Setup update the existing behaviour in place; adding blindly would stack a
// second one with its own limits.
template <class T>
T* GetOrAdd(eng::SceneObject* go) {
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
}

float Mean(eng::Vector3 v) { return (v.x + v.y + v.z) / 3; }

float Largest(eng::Vector3 v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

void MCTGDefault::Awake() { Setup(); }

// With `lookScale` the limit grows with the mean of the three world scales: `minDist` 2 at scale
// (1, 2, 3) gives 2 * 2 = 4.
float MCTGDefault::minDistR() const { return lookScale ? minDist * Mean(transform()->lossyScale()) : minDist; }

float MCTGDefault::maxDistR() const { return lookScale ? maxDist * Mean(transform()->lossyScale()) : maxDist; }

void MCTGDefault::Setup() {
    eng::SceneObject* go = gameObject();
    eng::Collider* collider = targetCollider.get();
    if (!collider) collider = go->GetComponent<eng::Collider>();
    if (collider) {
        auto* click = go->AddComponent<MCAClickSelect>();
        click->targetCollider = collider;
        click->parentSelectable = parentSelectable;
    }

    auto* distance = GetOrAdd<MCTControlDistance>(go);
    distance->minDistance = minDist;
    distance->maxDistance = maxDist;
    distance->moveTime = moveTime;
    distance->lookAt = false;
    distance->transformScale = lookScale;
    distance->normalizeScaleTransforms = normalizeScaleTransforms;

    auto* orbit = GetOrAdd<MCTRotateAround>(go);
    orbit->minYAngle = minY;
    orbit->maxYAngle = maxY;
    orbit->minXAngle = minX;
    orbit->maxXAngle = maxX;
    orbit->lookAt = true;

    auto* look = GetOrAdd<MCTLookAtTimeRel>(go);
    look->time = moveTime;
    look->distortion = lookProportion;
    look->centre = center;

    // Without a camera anchor no move behaviour is added.
    if (cameraPosition) GetOrAdd<MCTSelectMoveTo>(go)->targetTransform = cameraPosition;
    if (center) {
        orbit->center = center;
        distance->center = center;
    }
    if (centerMove.cameraLimits) SetupCentrePan(center.get());
    if (shouldShowBlinker) RegisterBlinker();
}

void MCTGDefault::SetupCentrePan(eng::Transform* centre) {
    if (!centerMove.cameraLimitRoot) centerMove.cameraLimitRoot = gameObject();
    auto* pan = GetOrAdd<MCAMoveCentre>(gameObject());
    pan->limitBox = centerMove.cameraLimits;
    pan->scale = centerMove.sensitivity;
    pan->targetButton = centerMove.targetButton;
    pan->timeout = moveTime;
    // The pan needs something to move, so the object's own transform stands in when no centre is
    // set.
    pan->targetCentre = centre ? centre : transform();
    // The layer belongs to the whole object that holds the limit collider, so anything else on
    // that object stops receiving default raycasts too.
    if (centerMove.IgnoreRaycasts)
        if (eng::Collider* limits = centerMove.cameraLimits.get()) limits->gameObject()->layer = eng::layers::IgnoreRaycast;
}

// The hint becomes a child and inherits the object's scale, so its local size is divided by the
// largest world scale unless `lookScale` is set. With `minDist` 2 and scale (1, 4, 2) the size is
// 4 / 4 = 1, which the parent's scale brings back to 4 along its longest axis.
void MCTGDefault::RegisterBlinker() {
    if (!targetCollider) return;
    blinkSize = 2 * minDist;
    if (!lookScale) {
        float largest = Largest(transform()->lossyScale());
        // A flat or zero scale has no largest size to divide by: the hint keeps the plain size.
        if (largest > 1e-6f) blinkSize /= largest;
    }
    // Converted to local space because the hint is placed by its local position under this object.
    if (center) centerBlinker_ = transform()->InverseTransformPoint(center->position());
    if (auto hint = StyleManager::GetTemplate(blinkPrefabName_)) {
        eng::SceneObject* made = eng::Instantiate(*hint, nullptr, false);
        if (made) {
            made->name = gameObject()->name + "_Blinker";
            // Kept off until Blink switches it on.
            made->SetActive(false);
            made->SetParent(gameObject(), false);
            made->transform()->SetLocalScale({blinkSize, blinkSize, blinkSize});
            made->transform()->SetLocalPosition(centerBlinker_);
            made->transform()->SetLocalRotation(eng::Quaternion::identity);
            if (auto* r = made->GetComponent<eng::Renderer>())
                if (auto material = r->material()) material->SetRenderQueue(material->renderQueue() + kBlinkQueueRaise);
            blinker = made;
        }
    }
    // Registered even if no hint could be made; Blink then finds none and returns.
    tip_hooks::Register(this);
}

bool MCTGDefault::IsShowable() { return gameObject()->activeInHierarchy(); }

void MCTGDefault::Hide() {
    if (eng::SceneObject* b = blinker.get()) b->SetActive(false);
}

void MCTGDefault::DeactivateBlink() { Hide(); }

void MCTGDefault::Blink() {
    eng::SceneObject* b = blinker.get();
    if (!b || !gameObject()->activeInHierarchy()) return;
    b->SetActive(true);
    StartRoutine(BlinkRoutine());
}

eng::Routine MCTGDefault::BlinkRoutine() {
    co_await eng::NextFrame();
    co_await eng::Seconds(blinkTime);
    // Fetched again after the waits, as the hint may have been destroyed meanwhile.
    if (eng::SceneObject* b = blinker.get()) b->SetActive(false);
}

// Creates only what is missing, so an anchor already assigned keeps its place. The centre differs:
// new or old, its local position is set back to zero on each call.
void MCTGDefault::CreateAnchor() {
    if (!cameraPosition)
        if (eng::SceneObject* anchor = eng::SceneObject::Create("Camera Anchor")) {
            anchor->SetParent(gameObject(), false);
            anchor->transform()->SetLocalPosition({0, 0, 1});
            cameraPosition = anchor->transform();
        }
    if (!center)
        if (eng::SceneObject* c = eng::SceneObject::Create("Center")) {
            c->transform()->SetRotation(eng::Quaternion::identity);
            c->SetParent(gameObject(), true);
            center = c->transform();
        }
    if (eng::Transform* c = center.get()) c->SetLocalPosition(eng::Vector3::zero);
}

// Takes no camera name, unlike the click actions with their `targetCam`.
void MCTGDefault::SelectSelf() {
    if (MCam* cam = MCam::GetInstance()) cam->Select(gameObject(), 100);
}

}  // namespace tomo
