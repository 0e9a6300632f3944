/*
 * Replaces the base timer's single send; the own object is skipped because the base fills an empty
 * target with it.
 */
#include "objects/messages/timing/DelayedMessageMult.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DelayedMessageMult, DelayedMessage, fields(targets))

void DelayedMessageMult::SendMessage(eng::SceneObject* to) {
    for (const auto& t : targets)
        if (auto* o = t.get()) SendTo(o);
    if (to && to != gameObject()) SendTo(to);
}

}  // namespace tomo
