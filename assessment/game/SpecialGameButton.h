#pragma once
// A game-show lifeline button ("skip", "time", "vote" or "wheel") with its uses left.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class ExamGameShowHandler;

class SpecialGameButton : public eng::Behaviour {
    TOMO_COMPONENT(SpecialGameButton)

    eng::Ref<ExamGameShowHandler> gameHandler;
    std::string type = "skip";
    int resourceCount = 1;
    eng::Ref<eng::Button> myButton;
    eng::Ref<eng::Text> myCountText;
    bool allowUse = true;

    // The button's click: runs the lifeline when a use is left and use is allowed.
    void UseResource();
    void ActuallyUseResource();
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCount();
};

}  // namespace tomo
