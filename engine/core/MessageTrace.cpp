#include "engine/core/MessageTrace.h"

#include "engine/core/Engine.h"

namespace eng {

void MessageTrace::Set(Fn fn) {
    Engine& e = Engine::Get();
    if (!fn) {
        if (MessageTrace* t = e.FindSubsystem<MessageTrace>()) t->fn = nullptr;
        e.messages().trace = nullptr;
        return;
    }
    MessageTrace& t = e.Subsystem<MessageTrace>();
    t.fn = std::move(fn);
    e.messages().trace = &t;
}

bool MessageTrace::active() { return Engine::Get().messages().trace != nullptr; }

void MessageTrace::Report(const SceneObject& target, Name method, const Value& arg) const {
    if (!fn) return;
    // A copy: the trace may set another trace (or clear itself) while it runs.
    Fn call = fn;
    call(target, method, arg);
}

}  // namespace eng
