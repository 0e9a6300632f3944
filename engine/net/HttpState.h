#pragma once
// Shared between the caller's request object, the worker thread and the completion poll.
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/net/Http.h"

namespace eng {

struct HttpRequest::State {
    HttpOptions options;
    AsyncOperation operation;
    std::thread worker;
    std::atomic<bool> finished{false};   // the worker has stored the response
    std::atomic<bool> cancel{false};
    std::atomic<float> progress{0};
    bool completed = false;              // main thread: the operation was completed
    HttpResponse response;               // written by the worker before `finished`
};

namespace http_detail {
// Runs the transfer to its end on the calling thread.
void Perform(HttpRequest::State& s);
// Registers a started transfer for completion.
void Track(std::shared_ptr<HttpRequest::State> s);
// Joins the worker and completes the operation (main thread).
void Complete(HttpRequest::State& s);
}  // namespace http_detail

}  // namespace eng
