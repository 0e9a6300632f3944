/*
 * Turns one contact into a number of sends. Qualifications counts the list entries the other
 * object matches, and Signal types the text once and repeats the send that many times, so a value
 * that fails to parse is logged once however high the count.
 */
#include "objects/messages/signals/ContactSignal.h"

#include <algorithm>

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ContactSignal, eng::Behaviour,
              fields(isTrigger, namesToCheck, tagsToCheck, type, messageTarget, commandName, commandValue))

int ContactSignal::Qualifications(const eng::Collider* other) const {
    if (!other) return 0;
    const eng::SceneObject* o = other->gameObject();
    // Duplicates count too: names {Ball, Ball} and tags {Toy} give 3 for a "Ball" tagged "Toy";
    // two empty lists give 0.
    const auto names = std::count(namesToCheck.begin(), namesToCheck.end(), o->name);
    const auto tags = std::count(tagsToCheck.begin(), tagsToCheck.end(), o->tag);
    return static_cast<int>(names + tags);
}

void ContactSignal::Signal(int count, const std::string& command, const std::string& value, bool emptyIsPlain) const {
    if (count <= 0) return;
    const std::string sender = GetType().name() + " " + name();
    std::optional<eng::Value> arg;
    if (emptyIsPlain && type == SignalType::STRING && value.empty())
        arg = eng::Value();
    else
        arg = TypedValue(type, value, sender);
    if (!arg) return;
    for (int i = 0; i < count; ++i) SendRequired(messageTarget.get(), command, *arg, sender);
}

}  // namespace tomo
