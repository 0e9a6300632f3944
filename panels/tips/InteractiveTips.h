#pragma once
// The scene's interactive tips: a toggle tip that switches objects while tips are shown, a pulse
// tip that restarts particle effects, and a developer tip that logs.
#include <vector>

#include "engine/core/Engine.h"
#include "panels/tips/InteractivityManager.h"

namespace tomo {

// Shown: every object of `tipsOn` active, every object of `tipsOff` inactive; hidden: the reverse.
class GenericInteractiveTip : public eng::Behaviour, public IInteractiveTip {
    TOMO_COMPONENT(GenericInteractiveTip)

    std::vector<eng::Ref<eng::SceneObject>> tipsOn;
    std::vector<eng::Ref<eng::SceneObject>> tipsOff;

    InteractivityManager::TipType GetTipType() override { return InteractivityManager::TipType::TOGGLE; }
    void Show() override;
    void Hide() override;
    bool IsShowable() override;
    // Removes empty and destroyed entries from both lists.
    void Purge();

protected:
    void OnEnable() override;
    void OnDisable() override { Hide(); }
};

// Shown: each particle effect of `myTips` restarts from its beginning.
class PulseInteractiveParticleTip : public eng::Behaviour, public IInteractiveTip {
    TOMO_COMPONENT(PulseInteractiveParticleTip)

    std::vector<eng::Ref<eng::SceneObject>> myTips;

    InteractivityManager::TipType GetTipType() override { return InteractivityManager::TipType::PULSE; }
    void Show() override;
    void Hide() override {}
    bool IsShowable() override;

protected:
    void Awake() override;
    void OnDisable() override;
};

// A developer aid: logs that its object can (or can not) do something.
class DebuggerInteractiveTip : public eng::Behaviour, public IInteractiveTip {
    TOMO_COMPONENT(DebuggerInteractiveTip)

    InteractivityManager::TipType GetTipType() override { return InteractivityManager::TipType::TOGGLE; }
    void Show() override;
    void Hide() override;
    bool IsShowable() override;

protected:
    void Awake() override;
};

}  // namespace tomo
