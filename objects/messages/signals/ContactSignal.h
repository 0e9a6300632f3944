#pragma once
// What the physics contact signals share: which other objects qualify (by name and by tag) and
// the typed message they send to their target.
#include <string>
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/physics/Collider.h"
#include "objects/messages/terminals/TypedMessage.h"

namespace tomo {

class ContactSignal : public eng::Behaviour {
    TOMO_COMPONENT(ContactSignal)

    bool isTrigger = false;
    std::vector<std::string> namesToCheck;
    std::vector<std::string> tagsToCheck;
    SignalType type = SignalType::STRING;
    eng::Ref<eng::SceneObject> messageTarget;
    std::string commandName;
    std::string commandValue;

    // How many sends the other object is worth: one per matching name entry and one per
    // matching tag entry.
    int Qualifications(const eng::Collider* other) const;

protected:
    // `count` sends of `command` with `value` typed by `type`; with `emptyIsPlain` an empty
    // STRING value sends the command without argument.
    void Signal(int count, const std::string& command, const std::string& value, bool emptyIsPlain) const;
};

}  // namespace tomo
