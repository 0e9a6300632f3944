// Starting transfers, completing them on the main thread, and the per-engine frame hook.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpState.h"

namespace eng {
namespace {

using http_detail::Clock;

Clock::duration AsDuration(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Joins the worker when it ends by the deadline and takes its reply; otherwise cancels it and
// leaves it to end on its own (its thread holds the state), and the transfer fails.
void EndWorker(HttpRequest::State& s, Clock::time_point deadline) {
    if (!s.worker.joinable()) return;  // ended already
    bool ended = false;
    {
        std::unique_lock lock(s.endMutex);
        ended = s.ended.wait_until(lock, deadline, [&] { return s.finished.load(); });
    }
    if (ended) {
        s.worker.join();
        s.response = std::move(s.reply);
        return;
    }
    s.cancel = true;
    s.worker.detach();
    s.response.error = "the transfer did not end in time";
    s.response.networkError = true;
    Log::Warning("An HTTP transfer did not end in time: left to end on its own");
}

// The engine's transfers still to complete. Each runs on a thread of its own; the engine's
// Phase::Input hook completes the finished ones, and those left when the engine goes are
// cancelled and ended (without their callbacks: the engine's objects are gone by then).
struct HttpSystem {
    std::vector<std::shared_ptr<HttpRequest::State>> pending;

    static HttpSystem& Get() { return Subsystem<HttpSystem>(); }

    void Install(Engine& engine) { engine.AddPhaseHook(Phase::Input, [] { Http::Poll(); }); }

    ~HttpSystem() {
        for (auto& s : pending) s->cancel = true;
        const Clock::time_point deadline = http_detail::CancelDeadline();
        for (auto& s : pending) {
            if (s->completed) continue;
            EndWorker(*s, deadline);
            s->completed = true;
        }
    }
};

// Pending transfers of the current engine, when it has any.
std::vector<std::shared_ptr<HttpRequest::State>>* PendingOfCurrent() {
    Engine* engine = Engine::Current();
    HttpSystem* system = engine ? engine->FindSubsystem<HttpSystem>() : nullptr;
    return system ? &system->pending : nullptr;
}

const HttpResponse& EmptyResponse() {
    static const HttpResponse r;
    return r;
}

const AsyncOperation& DoneOperation() {
    static const AsyncOperation op = [] {
        AsyncOperation o;
        o.Complete();
        return o;
    }();
    return op;
}

}  // namespace

namespace http_detail {

void Track(std::shared_ptr<HttpRequest::State> s) {
    HttpSystem::Get().pending.push_back(std::move(s));
}

void Complete(HttpRequest::State& s, Clock::time_point deadline) {
    if (s.completed) return;
    EndWorker(s, deadline);
    s.completed = true;
    s.progress = 1;
    s.operation.SetProgress(1);
    s.operation.Complete();
    if (auto* pending = PendingOfCurrent()) std::erase_if(*pending, [&](const auto& p) { return p.get() == &s; });
}

Clock::time_point CancelDeadline() { return Clock::now() + AsDuration(Http::kCancelGraceSeconds); }

}  // namespace http_detail

HttpRequest Http::Send(HttpOptions options) {
    auto s = std::make_shared<HttpRequest::State>();
    s->options = std::move(options);
    s->worker = std::thread([s] {
        http_detail::Perform(*s);
        {
            std::lock_guard lock(s->endMutex);
            s->finished = true;
        }
        s->ended.notify_all();
    });
    http_detail::Track(s);
    return HttpRequest(s);
}

HttpRequest Http::Get(std::string url, HttpHeaders headers, double timeoutSeconds) {
    HttpOptions o;
    o.url = std::move(url);
    o.headers = std::move(headers);
    o.timeoutSeconds = timeoutSeconds;
    return Send(std::move(o));
}

HttpRequest Http::Post(std::string url, std::string body, HttpHeaders headers, double timeoutSeconds) {
    HttpOptions o;
    o.method = "POST";
    o.url = std::move(url);
    o.body = std::move(body);
    o.headers = std::move(headers);
    o.timeoutSeconds = timeoutSeconds;
    return Send(std::move(o));
}

void Http::Poll() {
    // Completion callbacks may start new transfers, so work on a copy.
    auto* current = PendingOfCurrent();
    if (!current) return;
    auto pending = *current;
    for (auto& s : pending)
        if (s->finished) http_detail::Complete(*s, Clock::now());
}

size_t Http::pendingCount() {
    auto* pending = PendingOfCurrent();
    return pending ? pending->size() : 0;
}

void Http::CancelAll() {
    auto* current = PendingOfCurrent();
    if (!current) return;
    auto pending = *current;
    for (auto& s : pending) s->cancel = true;
    const Clock::time_point deadline = http_detail::CancelDeadline();
    for (auto& s : pending) http_detail::Complete(*s, deadline);
}

bool HttpRequest::isDone() const { return s_ && s_->completed; }
float HttpRequest::progress() const { return s_ ? s_->progress.load() : 0.0f; }
const HttpResponse& HttpRequest::response() const { return s_ && s_->completed ? s_->response : EmptyResponse(); }
void HttpRequest::Cancel() const {
    if (s_) s_->cancel = true;
}
void HttpRequest::Wait() const {
    if (!s_) return;
    const double limit = Http::TimeLimit(s_->options.timeoutSeconds) + Http::kCancelGraceSeconds;
    http_detail::Complete(*s_, s_->started + AsDuration(limit));
}
const AsyncOperation& HttpRequest::operation() const { return s_ ? s_->operation : DoneOperation(); }

}  // namespace eng
