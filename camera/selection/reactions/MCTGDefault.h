#pragma once
// A selectable object's default camera set-up: from its distances, orbit limits, camera anchor,
// orbit centre and centre-pan limits it builds the camera target behaviours that the camera
// controller runs when the object is selected, plus a click-select action. It can also show a
// blinking hint when the interactive tips ask the selectable objects to show themselves.
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "panels/tips/IInteractiveTip.h"

namespace tomo {

// Parameters of the centre pan; without `cameraLimits` there is no pan.
struct CenterMoveParam {
    TOMO_RECORD(CenterMoveParam)
    eng::Ref<eng::Collider> cameraLimits;
    eng::Ref<eng::SceneObject> cameraLimitRoot;
    float sensitivity = 1;
    float scale = 1;
    int targetButton = 1;
    bool planar = false;
    bool linear = false;
    bool IgnoreRaycasts = false;
};

class MCTGDefault : public eng::Behaviour, public IInteractiveTip {
    TOMO_COMPONENT(MCTGDefault)

    float minDist = 2;
    float maxDist = 10;
    bool lookScale = false;
    bool normalizeScaleTransforms = false;
    float moveTime = 1;
    float lookProportion = 1;
    float minY = -75;
    float maxY = 75;
    float minX = -180;
    float maxX = 180;
    eng::Ref<eng::Transform> cameraPosition;
    eng::Ref<eng::Transform> center;
    eng::Ref<eng::Collider> targetCollider;
    eng::Ref<eng::SceneObject> parentSelectable;
    bool shouldShowBlinker = false;
    bool drawAssist = false;
    bool assistWhenSelected = true;
    eng::Ref<eng::SceneObject> blinker;
    float blinkSize = 1;
    float blinkTime = 2;
    CenterMoveParam centerMove;

    float minDistR() const;
    float maxDistR() const;
    float MinDist() const { return minDistR(); }
    float MaxDist() const { return maxDistR(); }

    void Setup();

    // Interactive tip, registered as SELECTABLE: showable while its object is active; Show blinks
    // the hint, Hide puts it out.
    TipType GetTipType() override { return TipType::SELECTABLE; }
    void Show() override { Blink(); }
    void Hide() override;
    bool IsShowable() override;
    void Blink();
    void DeactivateBlink();

    // Authoring: anchor and centre children, and selecting this object on the default camera.
    void CreateAnchor();
    void SelectSelf();

    eng::Vector3 centerBlinker() const { return centerBlinker_; }

protected:
    void Awake() override;

private:
    void RegisterBlinker();
    void SetupCentrePan(eng::Transform* centre);
    eng::Routine BlinkRoutine();
    std::string blinkPrefabName_ = "MOBlink";
    eng::Vector3 centerBlinker_;
};

}  // namespace tomo
