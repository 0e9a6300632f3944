// A sample-book listener of the lab's parts: it answers the messages of keys, receivers and the
// accumulator and does nothing else, so that `messages on` lists them as they are delivered.
#include "engine/core/objects/Component.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo::app {

class SampleLabListener : public eng::Behaviour {
    TOMO_COMPONENT(SampleLabListener)

    void Heard() {}
    void Level(int level) { (void)level; }
};

TOMO_DESCRIBE(SampleLabListener, eng::Behaviour) {
    using L = SampleLabListener;
    for (const char* m : {"KeyRemoved", "WasPickedUp", "WasReleased", "ReturningToLastReceiver", "ConnectedToReceiver",
                          "ReturningKey", "OnReceive", "OnReceiveEnd", "OnRemove", "BelongCheckFailed", "Next",
                          "Previous"})
        b.Method(m, &L::Heard);
    b.Method("LevelChange", &L::Level);
}

}  // namespace tomo::app
