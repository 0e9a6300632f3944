#pragma once
// Sends the camera to an anchor when its object is selected (through the target's move
// behaviour, which animates it), optionally turning it to another object. With
// `updateToCameraPos` the anchor follows the camera while selected, so that the next selection
// returns to where the user left the camera.
#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

class MCTSelectMoveTo : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTSelectMoveTo)

    eng::Ref<eng::Transform> targetTransform;
    eng::Ref<eng::Transform> lookAt;
    bool updateToCameraPos = false;
    bool updating = false;
    eng::Ref<MCam> cam;

    int Priority() override { return 5; }
    // Runs the selection reaction again on the controller that selected it last.
    void Selected();
    void Selected(MCam* cam) override;
    void Unselected(MCam* cam) override;

protected:
    void Update() override;

private:
    // The anchor follows the camera only once the camera has reached it; following from the
    // selection on would pull the anchor onto the camera before the move could bring it back.
    bool arrived_ = false;
};

}  // namespace tomo
