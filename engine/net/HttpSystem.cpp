// Starting transfers, completing them on the main thread, and the per-engine frame hook.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpState.h"

namespace eng {
namespace {

// The engine's transfers still to complete. Each runs on a thread of its own; the engine's
// Phase::Input hook completes the finished ones, and those left when the engine goes are
// cancelled and joined (without their callbacks: the engine's objects are gone by then).
struct HttpSystem {
    std::vector<std::shared_ptr<HttpRequest::State>> pending;

    static HttpSystem& Get() { return Subsystem<HttpSystem>(); }

    void Install(Engine& engine) { engine.AddPhaseHook(Phase::Input, [] { Http::Poll(); }); }

    ~HttpSystem() {
        for (auto& s : pending) s->cancel = true;
        for (auto& s : pending) {
            if (s->worker.joinable()) s->worker.join();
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

void Complete(HttpRequest::State& s) {
    if (s.completed) return;
    if (s.worker.joinable()) s.worker.join();
    s.completed = true;
    s.progress = 1;
    s.operation.SetProgress(1);
    s.operation.Complete();
    if (auto* pending = PendingOfCurrent()) std::erase_if(*pending, [&](const auto& p) { return p.get() == &s; });
}

}  // namespace http_detail

HttpRequest Http::Send(HttpOptions options) {
    auto s = std::make_shared<HttpRequest::State>();
    s->options = std::move(options);
    HttpRequest::State* raw = s.get();
    s->worker = std::thread([raw] {
        http_detail::Perform(*raw);
        raw->finished = true;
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
        if (s->finished) http_detail::Complete(*s);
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
    for (auto& s : pending) http_detail::Complete(*s);
}

bool HttpRequest::isDone() const { return s_ && s_->completed; }
float HttpRequest::progress() const { return s_ ? s_->progress.load() : 0.0f; }
const HttpResponse& HttpRequest::response() const { return s_ && s_->completed ? s_->response : EmptyResponse(); }
void HttpRequest::Cancel() const {
    if (s_) s_->cancel = true;
}
void HttpRequest::Wait() const {
    if (s_) http_detail::Complete(*s_);
}
const AsyncOperation& HttpRequest::operation() const { return s_ ? s_->operation : DoneOperation(); }

}  // namespace eng
