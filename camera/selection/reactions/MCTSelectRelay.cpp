/*
 * Each selection change walks its own list and delivers the messages one by one, to a single
 * object or, with `broadcast`, down its hierarchy. SendMessage can also be called alone with one
 * entry.
 */
#include "camera/selection/reactions/MCTSelectRelay.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(ObjectMessage, void, fields(obj, message, broadcast))
TOMO_REGISTER(MCTSelectRelay, MCTargetBehaviour, fields(onSelect, onUnselect))

std::string ObjectMessage::ToString() const {
    eng::SceneObject* o = obj.get();
    return (o ? o->name : std::string("[null]")) + " [" + message + "] " + (broadcast ? "True" : "False");
}

void MCTSelectRelay::SendMessage(const ObjectMessage& toSend) {
    // An entry without a message name is skipped.
    if (toSend.message.empty()) return;
    // The id separates an object that was never set, which means the relay's own, from one that
    // has since been destroyed and must not fall back to it.
    const bool unset = toSend.obj.id() == eng::ObjectId{};
    eng::SceneObject* target = unset ? gameObject() : toSend.obj.get();
    if (!target) return;
    const eng::Name name(toSend.message);
    if (toSend.broadcast)
        target->BroadcastMessage(name, {}, false);
    else
        target->SendMessage(name, {}, false);
}

// The list is copied and the relay checked after each message: a receiver may change either.
void MCTSelectRelay::SendAll(const std::vector<ObjectMessage>& list) {
    const std::vector<ObjectMessage> messages = list;
    eng::Ref<MCTSelectRelay> self(this);
    for (const ObjectMessage& m : messages) {
        if (!self) return;
        SendMessage(m);
    }
}

void MCTSelectRelay::Selected(MCam*) { SendAll(onSelect); }

void MCTSelectRelay::Unselected(MCam*) { SendAll(onUnselect); }

}  // namespace tomo
