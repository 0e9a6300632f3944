#pragma once
// A hub that passes a named message with a text to each of its targets.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"

namespace tomo {

class MessageTerminal : public eng::Behaviour {
    TOMO_COMPONENT(MessageTerminal)

    std::vector<eng::Ref<eng::SceneObject>> targets;

    void Redistribute(const std::string& method, const std::string& message);
};

}  // namespace tomo
