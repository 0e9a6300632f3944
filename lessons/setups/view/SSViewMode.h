#pragma once
// Step set-up offering view modes of a step: each mode selects an object on the camera and enters
// set-up holders of its own. For now it holds the modes and marks the one the camera's selection
// belongs to; the bottom menu and entering the modes come with the rest of the step set-ups.
#include <string>
#include <vector>

#include "lessons/StepSetupObj.h"
#include "lessons/ViewMode.h"

namespace tomo {

class SSViewMode : public StepSetupObj {
    TOMO_COMPONENT(SSViewMode)

    int startingMode = 0;
    std::vector<ViewMode> views;

    void EnterStep() override {}
    void ExitStep() override {}
    void InterruptStep() override {}
    void RefreshStep() override {}

    // Marks, entering nothing, the first mode whose `ToSelect` is `item`; an object no mode selects
    // changes nothing.
    void SetItem(eng::SceneObject* item);
    // Index into `views` of the mode marked last, -1 before any.
    int markedMode() const { return marked_; }

private:
    int marked_ = -1;
};

}  // namespace tomo
