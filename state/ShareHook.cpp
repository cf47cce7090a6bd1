/*
 * One process-wide handler, read afresh on each share, decides where text goes.
 */
#include "state/ShareHook.h"

#include "engine/Log.h"

namespace {
// Built on first use, so static initializers in other files can call it.
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}
}  // namespace

void setShareHandler(std::function<void(const std::string& text)> h) { handler() = std::move(h); }

void shareText(const std::string& text) {
    if (handler()) {
        handler()(text);
    } else {
        engine::log(engine::LogPriority::Info, "Share", text);
    }
}
