/*
 * Plays a list of messages against one clock. OnEnable restarts the clock and clears the sent
 * marks, and Update sends each unsent message whose time has come, several in one frame if need
 * be, in list order rather than time order.
 */
#include "objects/messages/timing/DelayedMessageArray.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DelayedMessageArray::MessageTime, void, fields(message, time))
TOMO_REGISTER(DelayedMessageArray, eng::Behaviour, fields(messages, broadcast, baseTime, target, autoDestroy, speed))

void DelayedMessageArray::Start() {
    if (!target) target = gameObject();
}

void DelayedMessageArray::OnEnable() {
    startTime = eng::Time::time();
    running = true;
    for (auto& m : messages) m.SetSent(false);
}

bool DelayedMessageArray::AllSent() const {
    return std::all_of(messages.begin(), messages.end(), [](const MessageTime& m) { return m.sent(); });
}

void DelayedMessageArray::Update() {
    if (!running) return;
    // Checked before sending, so the run ends on the Update after the last send; an empty list
    // ends on the first.
    if (AllSent()) {
        if (autoDestroy) eng::Destroy(this);
        running = false;
        return;
    }
    const float elapsed = eng::Time::time() - startTime;
    // By index: a receiver may change the list.
    for (size_t i = 0; i < messages.size(); ++i) {
        // With time 3, speed 2 and baseTime 1 the message is due after 2.5 seconds.
        if (messages[i].sent() || messages[i].time / speed + baseTime > elapsed) continue;
        // Copied and marked before the send, because a receiver that changes the list could
        // invalidate the element.
        const MessageTime due = messages[i];
        messages[i].SetSent(true);
        Send(due);
    }
}

void DelayedMessageArray::Send(const MessageTime& m) const {
    auto* o = target.get();
    if (!o) return;
    if (broadcast)
        o->BroadcastMessage(eng::Name(m.message), {}, false);
    else
        o->SendMessage(eng::Name(m.message), {}, false);
}

}  // namespace tomo
