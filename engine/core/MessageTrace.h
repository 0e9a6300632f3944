#pragma once
// An optional report of every named message delivered in the current engine: SendMessage,
// SendMessageUpwards and BroadcastMessage call it once per object that has a receiver for the
// method, before the receivers run (so a message sent from inside a receiver is reported after
// the one that caused it). Objects without a receiver are not reported. When no trace is set a
// send costs one pointer test.
//
//   eng::MessageTrace::Set([](const eng::SceneObject& to, eng::Name method, const eng::Value& arg) {...});
//   eng::MessageTrace::Set(nullptr);   // off
#include <functional>

#include "engine/core/objects/Name.h"
#include "engine/core/types/Value.h"

namespace eng {

class SceneObject;

class MessageTrace {
public:
    using Fn = std::function<void(const SceneObject& target, Name method, const Value& arg)>;
    // Sets (or, with an empty function, clears) the current engine's trace.
    static void Set(Fn fn);
    static bool active();
    // Reports one delivery (SceneObject's dispatch calls it when the engine has a trace).
    void Report(const SceneObject& target, Name method, const Value& arg) const;

    Fn fn;
};

}  // namespace eng
