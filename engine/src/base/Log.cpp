// Tagged log lines: to the installed sink, or to stderr (warnings and errors only) until one is installed.
#include "engine/Log.h"

#include <cstdio>
#include <utility>

#include "runtime/StatesFirst.h"

namespace engine {
namespace {

struct LogState {
    // Kept apart from the sink because an empty sink may be installed: that silences the log,
    // whereas no installed sink means stderr.
    bool sinkInstalled = false;
    LogSink sink;
};

LogState& state() {
    // Built on first use, so logging works even while other static objects are being set up.
    static LogState s;
    return s;
}

const char* priorityName(LogPriority priority) {
    switch (priority) {
        case LogPriority::Debug: return "debug";
        case LogPriority::Info: return "info";
        case LogPriority::Warning: return "warning";
        case LogPriority::Error: return "error";
    }
    return "?";
}

}  // namespace

void detail::makeLogState() {
    // Statics are destroyed in reverse order of construction, so those completed after this call
    // can still log from their destructors.
    state();
}

void setLogSink(LogSink sink) {
    state().sinkInstalled = true;
    state().sink = std::move(sink);
}

void resetLogSink() {
    state() = LogState{};
}

void log(LogPriority priority, const std::string& tag, const std::string& text) {
    LogState& s = state();
    if (s.sinkInstalled) {
        // An empty sink drops the line, and nothing falls through to stderr.
        if (s.sink) s.sink(priority, tag, text);
        return;
    }
    if (priority >= LogPriority::Warning)
        std::fprintf(stderr, "%s %s: %s\n", priorityName(priority), tag.c_str(), text.c_str());
}

}  // namespace engine
