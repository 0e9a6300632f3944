#pragma once
// Routines: C++20 coroutines owned by a behaviour and advanced once per frame.
//
//   eng::Routine Fade() {
//       while (alpha > 0) { alpha -= 0.1f; co_await eng::NextFrame(); }
//       co_await eng::Seconds(0.5f);
//   }
//   StartRoutine(Fade());
//
// The body runs synchronously up to its first wait. Routines resumed in one frame run in the
// order they were started.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/objects/Name.h"

namespace eng {

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // `co_await Other()` inside a routine runs Other as a child and waits for its end.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Identifies one started routine, for stopping it.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Progress of work that completes over frames (scene loads, transfers). Awaitable in routines.
class AsyncOperation {
public:
    AsyncOperation();
    float progress() const;
    bool isDone() const;
    // Called once when the operation completes (at once if it already has).
    void OnCompleted(std::function<void()> fn) const;

    // For the producer.
    void SetProgress(float p) const;
    void Complete() const;

    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    struct State {
        float progress = 0;
        bool done = false;
        std::vector<std::function<void()>> completed;
    };
    std::shared_ptr<State> s_;
};

// What a routine can wait for.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Frames {
    int count = 1;
    explicit Frames(int n) : count(n) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Scaled seconds; 0 waits for the next frame.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Unscaled seconds.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// After the frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Until the predicate holds; checked once a frame after the updates (and once at the wait).
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// While the predicate holds.
inline Until While(std::function<bool()> p) {
    return Until([p = std::move(p)] { return !p(); });
}

}  // namespace eng
