#pragma once
// Sends named messages when its object is selected (`onSelect`) and unselected (`onUnselect`),
// each in list order. A receiver is not required.
#include <string>
#include <vector>

#include "camera/core/MCTargetBehaviour.h"

namespace tomo {

// One message of a relay: to `obj` (none: the relay's own object), with `broadcast` also to all
// of its children.
struct ObjectMessage {
    TOMO_RECORD(ObjectMessage)
    eng::Ref<eng::SceneObject> obj;
    std::string message;
    bool broadcast = false;

    // "NAME [MESSAGE] True|False", the name "[null]" without an object.
    std::string ToString() const;
};

class MCTSelectRelay : public MCTargetBehaviour {
    TOMO_COMPONENT(MCTSelectRelay)

    std::vector<ObjectMessage> onSelect;
    std::vector<ObjectMessage> onUnselect;

    int Priority() override { return 4; }
    void Selected(MCam* cam) override;
    void Unselected(MCam* cam) override;

    using eng::Behaviour::SendMessage;
    // An object that was set but no longer exists receives nothing.
    void SendMessage(const ObjectMessage& toSend);

private:
    void SendAll(const std::vector<ObjectMessage>& list);
};

}  // namespace tomo
