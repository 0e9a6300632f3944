#pragma once
// A small HTTP server on a free port of 127.0.0.1 (or another loopback address) for the transfer tests.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include <httplib.h>

namespace eng::test {

class LoopbackServer {
public:
    // 127.0.0.2 is this machine too, but not a loopback host to the address rule: a server there
    // stands for another host.
    explicit LoopbackServer(std::string address = "127.0.0.1") : address_(std::move(address)) {
        server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++requests_;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Seen-Accept", req.get_header_value("Accept"));
            res.set_content("hello", "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Token") + "|" + req.body,
                            "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Redirects to the "to" parameter with the "status" parameter (default 302).
        auto go = [](const httplib::Request& req, httplib::Response& res) {
            const std::string status = req.get_param_value("status");
            res.set_redirect(req.get_param_value("to"), status.empty() ? 302 : std::stoi(status));
        };
        server_.Get("/go", go);
        server_.Post("/go", go);
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Echoes the method, the caller-set headers the tests use and the body.
        auto seen = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("X-Token") + "|" +
                                req.get_header_value("Authorization") + "|" + req.body,
                            "text/plain");
        };
        server_.Get("/seen", seen);
        server_.Post("/seen", seen);
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("late", "text/plain");
        });
        // Promises 1000 bytes, sends 5, then drops the connection.
        server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write("hello", 5);
                    return true;
                }
                return false;
            });
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        port_ = server_.bind_to_any_port(address_);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    // The address of a path, by host name or by the address the server listens on.
    std::string Url(const std::string& path, const std::string& host = {}) const {
        return "http://" + (host.empty() ? address_ : host) + ":" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    // Requests received so far.
    int requests() const { return requests_; }

private:
    std::string address_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace eng::test
