/*
 * Fills in the waiting side of routines: a `co_await` ends in one of the `await_suspend` methods
 * here, which writes into the routine's `RoutineState` what it waits for and the earliest frame or
 * time to go on. Nothing here resumes a routine; the record is left for whoever advances it.
 * Awaiting another `Routine` hands its coroutine to the engine as a child, linked to the parent's
 * record. `AsyncOperation` copies share one state, so a producer's `Complete` is seen through each
 * copy.
 */
#include "engine/core/routines/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/routines/RoutineState.h"

namespace eng {
namespace {

RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

int64_t Frame() { return Engine::Get().time().frameCount; }

}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight so that the handlers can sort it by type. It goes no
        // further: the routine then ends as if it had returned.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in routine");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = other.h_;
        other.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineState* child = Engine::Get().StartChild(release(), &StateOf(parent));
    if (!child) return false;  // ended synchronously: the parent goes on
    RoutineState& p = StateOf(parent);
    p.wait = WaitKind::Child;
    p.child = child;
    return true;
}

AsyncOperation::AsyncOperation() : s_(std::make_shared<State>()) {}
float AsyncOperation::progress() const { return s_->progress; }
bool AsyncOperation::isDone() const { return s_->done; }
void AsyncOperation::SetProgress(float p) const { s_->progress = p; }

void AsyncOperation::OnCompleted(std::function<void()> fn) const {
    if (s_->done)
        fn();
    else
        s_->completed.push_back(std::move(fn));
}

void AsyncOperation::Complete() const {
    if (s_->done) return;
    // Set before the callbacks run: one that calls `Complete` again returns at once, and one that
    // adds a callback has it run at once instead of queued.
    s_->done = true;
    s_->progress = 1;
    auto callbacks = std::move(s_->completed);
    s_->completed.clear();
    for (auto& fn : callbacks) fn();
}

void AsyncOperation::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::Async;
    s.async = *this;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::Frame;
    s.frame = Frame() + 1;
}

void Frames::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::Frame;
    // Counts below 1 wait one frame: at frame 10, `Frames(0)` gives 11 and `Frames(3)` gives 13.
    s.frame = Frame() + (count < 1 ? 1 : count);
}

void Seconds::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::Seconds;
    s.frame = Frame() + 1;
    s.until = Engine::Get().time().time + seconds;
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::RealSeconds;
    s.frame = Frame() + 1;
    s.until = Engine::Get().time().unscaledTime + seconds;
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::EndOfFrame;
    // The current frame, unlike the other frame waits, so the routine can go on at the end of this
    // same frame.
    s.frame = Frame();
}

void Until::await_suspend(Routine::Handle h) const {
    auto& s = StateOf(h);
    s.wait = WaitKind::Until;
    s.frame = Frame() + 1;
    s.predicate = predicate;
}

namespace detail {
bool StartRoutineOn(Object* self, Routine&& routine, Name name) {
    auto* b = ObjectCast<Behaviour>(self);
    if (!b) {
        Log::Error("Routines run only on behaviours: " + name.str());
        return false;
    }
    return static_cast<bool>(b->StartRoutine(std::move(routine), name));
}
}  // namespace detail

}  // namespace eng
