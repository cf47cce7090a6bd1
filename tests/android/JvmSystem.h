// The stand-ins the glue's library on a desktop VM links in place of Android's: a folder for
// the asset manager, a kept list for the device log, an offscreen OpenGL ES 2.0 context for
// GLSurfaceView's, and one engine step per refresh.
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

namespace jvm_system {

struct LogLine {
    engine::LogPriority priority;
    std::string tag;
    std::string text;
};

// Every line the glue wrote to the "device log", in order.
const std::vector<LogLine>& logLines();
// How many GPU contexts the surfaces have had.
int contextsMade();

}  // namespace jvm_system
