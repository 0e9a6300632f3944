#pragma once
// A loopback HTTP server for the online services' tests: each path answers through a handler the
// test sets; every request is recorded (method, raw target, headers, body).
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"

namespace tomo::test {

struct SeenRequest {
    std::string method, path, target, body;
    std::string authorization, contentType, contentLength, token;
};

class FakeServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // On 127.0.0.1, or on another loopback address (127.0.0.2 stands for another host: it is not a
    // loopback host to the address rule).
    explicit FakeServer(std::string address = "127.0.0.1") : address_(std::move(address)) {
        auto any = [this](const httplib::Request& req, httplib::Response& res) {
            Handler h;
            {
                std::lock_guard lock(mutex_);
                seen_.push_back({req.method, req.path, req.target, req.body, req.get_header_value("Authorization"),
                                 req.get_header_value("Content-Type"), req.get_header_value("Content-Length"),
                                 req.get_header_value("Token")});
                auto it = handlers_.find(req.path);
                if (it != handlers_.end()) h = it->second;
            }
            if (h)
                h(req, res);
            else
                res.status = 404;
        };
        server_.Get(".*", any);
        server_.Post(".*", any);
        port_ = server_.bind_to_any_port(address_);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeServer() {
        server_.stop();
        thread_.join();
    }
    void On(const std::string& path, Handler h) {
        std::lock_guard lock(mutex_);
        handlers_[path] = std::move(h);
    }
    // Answers a path with a fixed status and body.
    void Reply(const std::string& path, int status, std::string body) {
        On(path, [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        });
    }
    std::vector<SeenRequest> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    size_t count(const std::string& path) {
        size_t n = 0;
        for (const auto& r : seen()) n += r.path == path;
        return n;
    }
    std::string Url(const std::string& path = "") const {
        return "http://" + address_ + ":" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

private:
    std::string address_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<SeenRequest> seen_;
};

// Runs frames of dt until the condition holds (at most `limit` frames), letting transfers end.
template <class Step, class Condition>
bool RunUntil(Step step, Condition done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (eng::Http::pendingCount()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        step();
    }
    return done();
}

}  // namespace tomo::test
