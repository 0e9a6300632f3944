// Starting transfers, completing them on the main thread, and the per-engine frame hook.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpState.h"

namespace eng {
namespace {

struct HttpSystem {
    std::vector<std::shared_ptr<HttpRequest::State>> pending;
    // The hook lives in the engine; the token dies with it, which tells a new engine apart
    // even when it reuses the old one's address.
    Engine* engine = nullptr;
    std::weak_ptr<int> hookToken;

    static HttpSystem& Get() {
        static HttpSystem system;
        return system;
    }

    void EnsureHook() {
        Engine* current = Engine::Current();
        if (!current || (current == engine && !hookToken.expired())) return;
        auto token = std::make_shared<int>(0);
        current->AddPhaseHook(Phase::Input, [token] { Http::Poll(); });
        engine = current;
        hookToken = token;
    }

    ~HttpSystem() {
        for (auto& s : pending) {
            s->cancel = true;
            if (s->worker.joinable()) s->worker.join();
        }
    }
};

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
    auto& system = HttpSystem::Get();
    system.EnsureHook();
    system.pending.push_back(std::move(s));
}

void Complete(HttpRequest::State& s) {
    if (s.completed) return;
    if (s.worker.joinable()) s.worker.join();
    s.completed = true;
    s.progress = 1;
    s.operation.SetProgress(1);
    s.operation.Complete();
    auto& pending = HttpSystem::Get().pending;
    std::erase_if(pending, [&](const auto& p) { return p.get() == &s; });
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
    auto pending = HttpSystem::Get().pending;
    for (auto& s : pending)
        if (s->finished) http_detail::Complete(*s);
}

size_t Http::pendingCount() { return HttpSystem::Get().pending.size(); }

void Http::CancelAll() {
    auto pending = HttpSystem::Get().pending;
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
