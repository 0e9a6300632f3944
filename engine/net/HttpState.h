#pragma once
// Shared between the caller's request object, the worker thread and the completion poll.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/Http.h"

namespace eng {

struct HttpRequest::State {
    HttpOptions options;
    AsyncOperation operation;
    std::thread worker;  // holds the state too, so that a worker left running never outlives it
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::atomic<bool> finished{false};   // the worker has stored the reply
    std::mutex endMutex;                 // with `ended`: waits for `finished` with a deadline
    std::condition_variable ended;
    std::atomic<bool> cancel{false};
    std::atomic<float> progress{0};
    bool completed = false;              // main thread: the operation was completed
    HttpResponse reply;                  // written by the worker before `finished`
    HttpResponse response;               // main thread: the reply, once completed
};

namespace http_detail {
using Clock = std::chrono::steady_clock;
// Runs the transfer to its end on the calling thread.
void Perform(HttpRequest::State& s);
// Registers a started transfer for completion.
void Track(std::shared_ptr<HttpRequest::State> s);
// Waits for the worker until the deadline, then completes the operation (main thread). A worker
// still running then is cancelled and left to end on its own: the transfer fails.
void Complete(HttpRequest::State& s, Clock::time_point deadline = Clock::time_point::max());
// The deadline of a wait for cancelled workers, from now.
Clock::time_point CancelDeadline();
}  // namespace http_detail

}  // namespace eng
