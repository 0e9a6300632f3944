#include "objects/messages/timing/LateUpdater.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(LateUpdater, eng::Behaviour, fields(objects, updateMessage))

void LateUpdater::LateUpdate() {
    const eng::Name message(updateMessage);
    const auto list = objects;  // a receiver may change the list
    for (const auto& t : list)
        if (auto* o = t.get()) o->SendMessage(message, {}, false);
}

}  // namespace tomo
