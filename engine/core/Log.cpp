/*
 * Sends each message to stderr first, when echo is on, and then to the sinks in ascending id
 * order. The sinks, the id counter and the echo flag sit in one state shared by the whole process.
 * LogCapture is such a sink, filling its own list from construction to destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool echo = true;
};

// Built on first use, so static initializers in other files can log too.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    auto& state = State();
    if (state.echo) std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.text.c_str());
    // Copy so that a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    // A sink removed during this loop still gets this entry; one added gets its first with the
    // next Write.
    for (auto& [id, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    // Ids start at 1 and aren't reused, so removing an old id can't drop a newer sink.
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

LogCapture::LogCapture() {
    // The sink holds `this`, so the destructor must remove it.
    sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace eng
