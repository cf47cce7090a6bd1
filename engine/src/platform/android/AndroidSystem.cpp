// The device's side of what the glue takes from the system: its log, GLSurfaceView's context
// and the wall clock.
#include <android/input.h>
#include <android/log.h>

#include "platform/android/AndroidSystem.h"

namespace engine::android {

static_assert(kActionDown == AMOTION_EVENT_ACTION_DOWN && kActionUp == AMOTION_EVENT_ACTION_UP &&
              kActionMove == AMOTION_EVENT_ACTION_MOVE && kActionCancel == AMOTION_EVENT_ACTION_CANCEL &&
              kActionPointerDown == AMOTION_EVENT_ACTION_POINTER_DOWN &&
              kActionPointerUp == AMOTION_EVENT_ACTION_POINTER_UP,
              "the activity passes MotionEvent's own action codes");

namespace {

int androidPriority(LogPriority priority) {
    switch (priority) {
        case LogPriority::Debug:
            return ANDROID_LOG_DEBUG;
        case LogPriority::Info:
            return ANDROID_LOG_INFO;
        case LogPriority::Warning:
            return ANDROID_LOG_WARN;
        case LogPriority::Error:
            break;
    }
    return ANDROID_LOG_ERROR;
}

}  // namespace

LogSink systemLog() {
    return [](LogPriority priority, const std::string& tag, const std::string& text) {
        __android_log_write(androidPriority(priority), tag.c_str(), text.c_str());
    };
}

// GLSurfaceView made the context current before it called onSurfaceCreated.
bool useNewSurfaceContext(std::string*) {
    return true;
}

ClockMode frameClock() {
    return ClockMode::RealTime;
}

}  // namespace engine::android
