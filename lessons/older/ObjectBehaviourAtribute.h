#pragma once
// One command of an older step object: what it does to its target, with up to two text
// arguments, in the state named by `condition`.
#include <string>

#include "engine/core/objects/SceneObject.h"

namespace tomo {

struct ObjectBehaviourAtribute {
    TOMO_RECORD(ObjectBehaviourAtribute)

    enum class Operation {
        ToggleComponent = 0,
        ToggleMesh = 1,
        ToggleActive = 2,
        PlayAnimation = 3,
        SendMessageSTR = 4,
        SendMessageINT = 5,
        SendMessageFLT = 6,
        ChangeLightValue = 7,
        SetPosition = 8,
        SendMessageGO = 9,
    };

    std::string condition;  // the state in which the command runs
    std::string inputOne;
    std::string inputTwo;
    Operation command = Operation::SendMessageSTR;
    eng::Ref<eng::SceneObject> target;
    eng::Ref<eng::SceneObject> interactingObject;

    // Runs the command when `condition` names `state`, ignoring case; `condition` is kept in
    // lower case from then on.
    void Execute(const std::string& state);
};

TOMO_ENUM(ObjectBehaviourAtribute::Operation, ToggleComponent, ToggleMesh, ToggleActive, PlayAnimation, SendMessageSTR,
          SendMessageINT, SendMessageFLT, ChangeLightValue, SetPosition, SendMessageGO)

}  // namespace tomo
