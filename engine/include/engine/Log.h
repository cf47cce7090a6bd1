// Tagged log lines. Platforms install a sink (the device log, the simulator's trace, stderr).
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogPriority priority, const std::string& tag, const std::string& text)>;

// Replaces the sink; an empty sink drops every line.
void setLogSink(LogSink sink);
// Back to the default: no sink, warnings and errors go to stderr.
void resetLogSink();
void log(LogPriority priority, const std::string& tag, const std::string& text);

}  // namespace engine
