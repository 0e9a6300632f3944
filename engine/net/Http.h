#pragma once
// HTTP transfers over libcurl. A transfer runs on a worker thread and completes on the main
// thread: each frame (a Phase::Input hook installed on the current engine) or whenever
// Http::Poll() is called. Transfers belong to the current engine: those still running when it
// goes are cancelled. The request object is awaitable in routines:
//
//   eng::HttpRequest r = eng::Http::Get(url, {{"Accept", "text/plain"}});
//   co_await r;
//   if (r.response().ok()) Use(r.response().body); else Log::Warning(r.response().error);
//
// TLS certificates and host names are always verified, against the system's authorities and,
// per request, those of an extra CA file. Every address called, the first and each redirect's
// target, must pass UsableAddress (UrlParts.h: https, or plain http to a loopback host, without
// user name or password); one that does not fails the request with nothing sent to it. Redirects
// are followed by hand: caller-set headers stay with the first host and port, https never goes to
// http. A header whose name or value holds CR, LF or NUL fails the request before anything is sent.
// Every wait is bounded: a transfer by its time limit, Wait() by that limit and a grace, and
// CancelAll (and the engine's end) by the grace a cancelled worker has to stop; a worker still
// running past it is left to end on its own and its transfer fails.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routines/Routine.h"

namespace eng {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::string body;
    // The whole transfer, as Http::TimeLimit takes it.
    double timeoutSeconds = 30;
    size_t maxResponseBytes = 64u << 20;  // a larger reply fails
    // A PEM file of authorities trusted in addition to the system's (a private server, a test
    // server); empty for none. It is read as a regular file of at most kMaxCaFileBytes that is not
    // a link, without waiting on it; one that cannot be read so fails the transfer unsent.
    std::string extraCaFile;
    static constexpr size_t kMaxCaFileBytes = 4u << 20;
};

struct HttpResponse {
    long status = 0;         // 0 when no reply came
    std::string body;        // empty after a transport failure; kept with an error status
    HttpHeaders headers;     // names as sent by the server
    // Empty on success. A transport failure (no connection, time-out, reply cut short) has the
    // library's description; a status of 400 or more reads "HTTP 404 Not Found".
    std::string error;
    bool networkError = false;  // no reply was had (transport failure, refused request or redirect)
    bool tooLarge = false;      // the reply went past maxResponseBytes

    bool ok() const { return error.empty(); }
    bool httpError() const { return !networkError && status >= 400; }
    // The first header of that name, compared without case; empty when absent.
    std::string Header(std::string_view name) const;
};

class HttpRequest {
public:
    HttpRequest() = default;

    bool valid() const { return static_cast<bool>(s_); }
    bool isDone() const;
    // Fraction of the download known so far (0 until the size is known), 1 when done.
    float progress() const;
    // Valid once done.
    const HttpResponse& response() const;
    // Asks the transfer to stop; it completes with a "cancelled" error.
    void Cancel() const;
    // Blocks until the worker ends, then completes on this thread (tools and tests); at most the
    // transfer's time limit and a grace, after which it fails as not ended in time.
    void Wait() const;

    const AsyncOperation& operation() const;
    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle h) const { operation().await_suspend(h); }
    void await_resume() const noexcept {}

    struct State;

private:
    friend class Http;
    explicit HttpRequest(std::shared_ptr<State> s) : s_(std::move(s)) {}
    std::shared_ptr<State> s_;
};

class Http {
public:
    static HttpRequest Send(HttpOptions options);
    static HttpRequest Get(std::string url, HttpHeaders headers = {}, double timeoutSeconds = kDefaultTimeoutSeconds);
    static HttpRequest Post(std::string url, std::string body, HttpHeaders headers = {},
                            double timeoutSeconds = kDefaultTimeoutSeconds);
    // Completes the transfers whose worker has finished. Called by the frame hook.
    static void Poll();
    // Transfers not yet completed.
    static size_t pendingCount();
    // Cancels every transfer and waits for the workers (engine shutdown, tests), at most
    // kCancelGraceSeconds in all.
    static void CancelAll();
    // The time limit a transfer takes for the one asked: the default when it is not a finite
    // positive number (NaN, infinite, 0, negative), at most kMaxTimeoutSeconds.
    static double TimeLimit(double seconds);

    static constexpr double kDefaultTimeoutSeconds = 30;
    static constexpr double kMaxTimeoutSeconds = 600;
    static constexpr double kCancelGraceSeconds = 5;
};

}  // namespace eng
