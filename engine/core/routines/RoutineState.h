#pragma once
// Internal: the scheduler's record of one started routine.
#include <functional>
#include <optional>

#include "engine/core/objects/Component.h"
#include "engine/core/routines/Routine.h"

namespace eng {

enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, Until, Async, Child };

struct RoutineState {
    uint64_t id = 0;
    Routine::Handle handle;
    Ref<Behaviour> owner;
    Behaviour* ownerRaw = nullptr;  // for matching owners that are being destroyed
    Name name;
    WaitKind wait = WaitKind::None;
    int64_t frame = 0;   // earliest frame to resume in
    double until = 0;    // time to resume at, for the second waits
    std::function<bool()> predicate;
    std::optional<AsyncOperation> async;
    RoutineState* parent = nullptr;
    RoutineState* child = nullptr;
    bool running = false;
    bool finished = false;  // ended or stopped; the record is removed after the pass
};

}  // namespace eng
