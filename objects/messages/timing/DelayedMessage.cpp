/*
 * Runs a one-shot timer: OnEnable stamps the start time, Update calls Tick each frame, and Tick
 * sends once the wait is over. SendMessage is virtual so that a subclass can choose other
 * receivers, while SendTo keeps the form of the send.
 */
#include "objects/messages/timing/DelayedMessage.h"

#include "engine/core/Engine.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(DelayedMessage, eng::Behaviour,
              fields(message, parameter, useParameter, time, broadcast, autoDestroy, autoRun, target),
              methods(Reset, Atualizar, Stop, SendMessage))

void DelayedMessage::Start() {
    if (!target) target = gameObject();
}

void DelayedMessage::OnEnable() {
    if (tempLock) return;
    // `running` starts true, so the first enabling passes; one that finds the timer halted, as
    // OnDisable leaves it, removes the component instead.
    if (!running && autoDestroy) {
        eng::Destroy(this);
        return;
    }
    startTime = eng::Time::time();
    running = autoRun;
    // A negative time sends during the enabling itself, without waiting for an Update.
    if (time < 0 && autoRun) {
        // The first enabling comes before Start: an empty target already means the own object.
        if (!target) target = gameObject();
        Tick();
    }
}

void DelayedMessage::Update() {
    tempLock = false;
    Tick();
}

void DelayedMessage::Tick() {
    if (!running || time > eng::Time::time() - startTime) return;
    SendMessage(target.get());
    if (autoDestroy) eng::Destroy(this);
    running = false;
}

void DelayedMessage::OnDisable() { running = false; }

void DelayedMessage::Reset() {
    startTime = eng::Time::time();
    running = true;
    tempLock = false;
}

void DelayedMessage::Atualizar() { Reset(); }

void DelayedMessage::Stop() {
    running = false;
    // Holds until the next Update or Reset clears it.
    tempLock = true;
}

void DelayedMessage::SendMessage(eng::SceneObject* to) {
    if (to) SendTo(to);
}

void DelayedMessage::SendTo(eng::SceneObject* o) const {
    // With `useParameter` an empty parameter is still sent as an empty text, not as no argument.
    const eng::Value arg = useParameter ? eng::Value(parameter) : eng::Value();
    if (broadcast)
        o->BroadcastMessage(eng::Name(message), arg, false);
    else
        o->SendMessage(eng::Name(message), arg, false);
}

std::string DelayedMessage::DebugState() const {
    return std::string(running ? "running " : "halted ") + "\"" + message + "\"";
}

}  // namespace tomo
