#include "engine/core/MessageTrace.h"

#include "engine/core/Engine.h"

namespace eng {

void MessageTrace::Set(Fn fn) {
    Engine& e = Engine::Get();
    if (!fn && !e.FindSubsystem<MessageTrace>()) return;
    e.Subsystem<MessageTrace>().fn = std::move(fn);
}

bool MessageTrace::active() {
    const MessageTrace* t = Engine::Get().FindSubsystem<MessageTrace>();
    return t && t->fn;
}

void MessageTrace::Report(const SceneObject& target, Name method, const Value& arg) const {
    if (!fn) return;
    // A copy: the trace may set another trace (or clear itself) while it runs.
    Fn call = fn;
    call(target, method, arg);
}

}  // namespace eng
