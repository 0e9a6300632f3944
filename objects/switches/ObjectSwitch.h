#pragma once
// Switches two groups of scene objects against each other: group A on and group B off, or the
// reverse. Objects listed in both groups are set aside when the switch is first enabled and never
// touched by a switch. Derived switches may set activateA and wasA to force a change.
#include "engine/core/objects/Component.h"
#include "objects/switches/GroupActivity.h"

namespace tomo {

class ObjectSwitch : public eng::Behaviour {
    TOMO_COMPONENT(ObjectSwitch)

    ObjectList listA;
    ObjectList listB;
    // The wanted state: A on and B off when true.
    bool activateA = true;
    // Back to the first enabling's state whenever enabled again.
    bool resetOnEnable = false;
    // When disabled, the opposite of the first enabling's state.
    bool unsetOnDisable = false;

    // Turns the wanted state over; applied on the next frame.
    virtual void Switch();
    // The wanted state, applied on the next frame even when it is already the applied one.
    void SetA(bool a);
    void SetA() { SetA(true); }
    void SetB() { SetA(false); }
    // Every object of both groups and of the shared list on, or off, at once.
    void SetAllActive() { SetEverything(true); }
    void SetAllDeactive() { SetEverything(false); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Shows group A as activateA says and group B the opposite; records the state in wasA.
    void Apply();

    // The objects that stood in both groups.
    ObjectList listBoth;
    // The state applied last.
    bool wasA = false;
    // activateA at the first enabling.
    bool startA = true;
    bool initialized = false;

private:
    void SetAside();
    void SetEverything(bool active);
};

}  // namespace tomo
