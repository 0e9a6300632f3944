#pragma once
// Switches one MCTGDefault between named alternative camera configurations. In development
// builds the S key cycles through them.
#include <string>
#include <vector>

#include "camera/selection/reactions/MCTGDefault.h"

namespace tomo {

struct CamConfig {
    TOMO_RECORD(CamConfig)
    std::string title;
    float minDist = 2, maxDist = 10, minY = -75, maxY = 75, minX = -180, maxX = 180;
    eng::Ref<eng::Transform> cameraPosition;
    eng::Ref<eng::Transform> center;
    eng::Ref<eng::Collider> targetCollider;
    eng::Ref<eng::SceneObject> parentSelectable;
};

class MCTToggleConfig : public eng::Behaviour {
    TOMO_COMPONENT(MCTToggleConfig)

    std::vector<CamConfig> camConfigs;
    int currentConfigIndex = -1;
    eng::Ref<MCTGDefault> mctgDefault;

    // False (nothing changed) for an index outside the list or without a set-up.
    bool ApplyCamConfig(int index);
    bool ApplyCamConfigWithTitle(std::string title);
    void ToggleCamConfig();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tomo
