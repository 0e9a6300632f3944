#pragma once
// The zoom link: ties the zoom slider (0 farthest, 1 nearest) to the distance between the camera
// and the selected object's orbit centre, in both directions.
#include "camera/core/MCam.h"
#include "engine/core/routines/Event.h"

namespace tomo {

class MCAControlMove : public eng::Behaviour {
    TOMO_COMPONENT(MCAControlMove)

    eng::Ref<MCam> mcam;
    float minDist = 0;
    float maxDist = 0;
    eng::Ref<eng::Transform> centre;
    eng::Vector3 lastCentre;
    eng::Vector3 lastCamPos;
    float defaultWaitTime = 0.5f;
    float waitTime = -1;

    // The one created last (null once it is gone).
    static MCAControlMove* instance();

    void Select();
    void UnSelect();
    void SetZoom(float prop);
    void CheckZoom();
    void UpdateZoomRangeAsync();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool ReadRange();
    eng::Routine RangeWait();
};

}  // namespace tomo
