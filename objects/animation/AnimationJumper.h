#pragma once
// Picks animation parts from a level that another component on the same object reports through
// the "LevelChange" message: each state covers a range of levels and names the states to go to
// above and below it.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"

namespace tomo {

class AnimatorControl;

class AnimationJumper : public eng::Behaviour {
    TOMO_COMPONENT(AnimationJumper)

    struct StateHolder {
        TOMO_RECORD(StateHolder)
        int minLevel = 0;
        int maxLevel = 0;
        // Index of the state to go to above maxLevel.
        int nextAnimation = 0;
        // Index of the state to go to below minLevel.
        int previousAnimation = 0;
        // The part to play.
        std::string animationName = "Take 001";
    };

    // Found on this object or its ancestors at start when empty.
    eng::Ref<AnimatorControl> animatorControl;
    std::vector<StateHolder> states;
    int currentState = 0;
    // Index of the state played at start.
    int startState = 0;

    // Leaves the current state when the level is outside its range, and plays the new one.
    void LevelChange(int level);
    // Clamps the current state into the list and plays its part.
    void Play();
    // Back to the start state, playing nothing.
    void Reset() { currentState = startState; }

protected:
    void Start() override;

private:
    bool HasState(int index) const { return index >= 0 && index < static_cast<int>(states.size()); }
    void PlayState(const StateHolder& state);
};

}  // namespace tomo
