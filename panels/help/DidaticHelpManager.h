#pragma once
// Didactic help: marker objects that the help switch shows or hides as a group (some shown while
// help is on, others while it is off), registered with the manager on "DidaticHelpManager".
#include <optional>
#include <vector>

#include "engine/core/Engine.h"

namespace tomo {

class DidaticHelpMarker;

class DidaticHelpManager : public eng::Behaviour {
    TOMO_COMPONENT(DidaticHelpManager)

    static constexpr const char* objectName = "DidaticHelpManager";
    static constexpr float retryWait = 0.01f;
    static constexpr float recheckWait = 0.02f;

    // Made on the first frame; until then registrations wait and retry.
    std::optional<std::vector<eng::Ref<eng::SceneObject>>> markers;
    // Each marker object with its marker component, one entry per object.
    std::optional<std::vector<std::pair<eng::Ref<eng::SceneObject>, eng::Ref<DidaticHelpMarker>>>> marquees;
    bool isON = false;

    // The "AddObject" message of a marker.
    void AddObject(eng::SceneObject* go);
    void ToggleState();
    void ToggleStateON();
    void ToggleStateOFF();
    void ToggleState(bool newState);
    // Applies the state to every marker; without markers one re-check stays pending.
    void CheckStates();
    bool recheckPending() const { return recheckPending_; }

protected:
    void Start() override;

private:
    eng::Routine RetryAdd(eng::Ref<eng::SceneObject> go);
    eng::Routine Recheck();
    bool recheckPending_ = false;
};

class DidaticHelpMarker : public eng::Behaviour {
    TOMO_COMPONENT(DidaticHelpMarker)

    // Active: shown while help is on; InverseActive: shown while help is off.
    enum class toggleType { Active = 0, InverseActive = 1 };

    toggleType type = toggleType::Active;
    eng::Ref<eng::SceneObject> manager;

protected:
    void Start() override;
};

TOMO_ENUM(DidaticHelpMarker::toggleType, Active, InverseActive)

}  // namespace tomo
