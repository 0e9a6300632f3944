#pragma once
// Pans a selected object's orbit centre together with the camera while the user drags with
// `targetButton`, keeping the centre inside a limit box. The panned centre is kept across scene
// changes through the persistence manager.
#include "annotation/PObjectReference.h"
#include "annotation/QorSerial.h"
#include "camera/core/MCTargetBehaviour.h"
#include "camera/input/ScreenInput.h"
#include "engine/physics/Collider.h"

namespace tomo {

// The saved centre: its local position at start and its world position now.
struct MCAMoveCentreSS {
    TOMO_RECORD(MCAMoveCentreSS)
    eng::Vector3 originalCentre;
    eng::Vector3 currentCentre;
};

class MCAMoveCentre : public MCTargetBehaviour, public QorSerial {
    TOMO_COMPONENT(MCAMoveCentre)

    eng::Ref<eng::Collider> limitBox;
    eng::Ref<eng::Transform> targetCentre;
    float scale = 1;
    float scaleMult = -0.01f;
    int targetButton = 1;
    float timeout = 0;
    float startTime = 0;
    eng::Vector3 originalCentre;
    eng::Ref<eng::Transform> mcamt;
    eng::Ref<MCam> mcam;
    bool resetOnSelect = true;
    // Slides per bounds check.
    static constexpr int maxIterations = 10;
    bool initialized = false;
    eng::Ref<PObjectReference> poref;

    int Priority() override { return 0; }
    void Selected(MCam* cam) override;
    void Unselected(MCam* cam) override;

    void MoveCentre();
    void MoveBy(eng::Vector3 delta);
    void MoveTo(eng::Vector3 point);
    void SnapTo(eng::Vector3 point);
    eng::Vector3 OriginalCentre() const { return originalCentre; }
    void RestoreIfNeeded();
    void Restore();
    // The allowed centre position for a proposed one.
    eng::Vector3 CheckBounds(eng::Vector3 p) const;

    std::string Serialize() override;
    bool Restore(const std::string& serial) override;
    bool KeepOnSceneChange() override { return true; }

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace tomo
