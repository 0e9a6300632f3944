#pragma once
// Requests that run one at a time: a request made while one runs (from inside it) waits behind
// it and runs once it has finished, so each sees a settled state and their effects keep their
// order. A request that throws does not stop the queue: the ones behind it still run, in order,
// and the first exception reaches the caller that started the run once the queue is empty;
// later ones are logged.
#include <deque>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace tomo {

template <class Request>
class RunQueue {
public:
    // Runs `run(request)` now, or queues the request when a run is in progress. `what` names the
    // requests in the log.
    template <class Run>
    void Submit(Request request, Run&& run, const char* what) {
        if (running_) {
            waiting_.push_back(std::move(request));
            return;
        }
        running_ = true;
        std::exception_ptr first;
        for (;;) {
            RunOne(request, run, what, first);
            if (waiting_.empty()) break;
            request = std::move(waiting_.front());
            waiting_.pop_front();
        }
        running_ = false;
        if (first) std::rethrow_exception(first);
    }
    bool running() const { return running_; }

private:
    template <class Run>
    static void RunOne(Request& request, Run& run, const char* what, std::exception_ptr& first) {
        try {
            run(request);
        } catch (const std::exception& e) {
            Keep(first, std::string(what) + ": " + e.what());
        } catch (...) {
            Keep(first, what);
        }
    }
    static void Keep(std::exception_ptr& first, const std::string& message) {
        if (first) {
            eng::Log::Error("Exception in a queued " + message);
            return;
        }
        first = std::current_exception();
    }

    bool running_ = false;
    std::deque<Request> waiting_;
};

}  // namespace tomo
