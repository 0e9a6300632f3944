#include "objects/motion/MoverEndMessageRelay.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

// "OnMoverEnd" comes with the mover as argument, which the relay does not need.
TOMO_REGISTER(MoverEndMessageRelay, eng::Behaviour, fields(messagers), methods(OnStart, OnMoverEnd))

void MoverEndMessageRelay::OnStart() {
    if (messagers.empty()) {
        eng::Destroy(this);
        return;
    }
    for (const eng::Ref<DelayedMessage>& m : messagers)
        if (DelayedMessage* timer = m.get()) timer->Stop();
}

void MoverEndMessageRelay::OnMoverEnd() {
    for (const eng::Ref<DelayedMessage>& m : messagers)
        if (DelayedMessage* timer = m.get()) timer->Reset();
}

}  // namespace tomo
