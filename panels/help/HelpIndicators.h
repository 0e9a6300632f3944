#pragma once
// Help indicators: particle effects that play when they appear and again whenever the general
// help button ("HelpGeneralSwitch") asks them to, in two variants of that switch.
#include <vector>

#include "engine/core/Engine.h"

namespace eng {
class ParticleSystem;
}

namespace tomo {

class ParticlePlayer : public eng::Behaviour {
    TOMO_COMPONENT(ParticlePlayer)

    static constexpr const char* switchName = "HelpGeneralSwitch";
    // The replay comes this long before the effect's end.
    static constexpr float replayLead = 0.08f;

    eng::Ref<eng::ParticleSystem> ps;

    // The "Play" message: restarts the effect and plays it once more near its end.
    void Play();
    void Replay();

protected:
    void Start() override;
};

// The switch that plays only the indicators whose objects are active.
class PlayActiveModule : public eng::Behaviour {
    TOMO_COMPONENT(PlayActiveModule)

    std::vector<eng::Ref<eng::SceneObject>> indicators;

    void AddItem(eng::SceneObject* item);
    void Play();
};

// The switch with a scene-set list that plays every indicator.
class InteractionIndicatorManager : public eng::Behaviour {
    TOMO_COMPONENT(InteractionIndicatorManager)

    std::vector<eng::Ref<eng::SceneObject>> indicators;

    void AddItem(eng::SceneObject* item);
    void Play();
};

}  // namespace tomo
