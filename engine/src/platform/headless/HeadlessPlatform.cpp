// The headless platform: launches the application and feeds it frames, touches and keys.
#include "engine/platform/Headless.h"

#include <cmath>

#include "engine/Runtime.h"

namespace engine {

namespace {

constexpr int kTouchId = 0;
constexpr float kFrameSeconds = 1.0f / 60.0f;

InputDispatcher& input() {
    return Runtime::get().getInputDispatcher();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(const Size& frame) : frameSize_(frame) {}

void HeadlessPlatform::launch(Application& app) {
    View::setDefaultFrameSize(frameSize_);
    app.initSurfaceAttributes();
    app.applicationDidFinishLaunching();
}

// The frame's time is counted first, so what happens during the frame is stamped with the
// moment the frame reaches (a 1.0 s delay started at 0 fires at 1.0, not one frame earlier).
void HeadlessPlatform::advanceFrame() {
    ++frame_;
    Runtime::get().mainLoop(kFrameSeconds);
}

void HeadlessPlatform::advance(double seconds) {
    const long long frames = std::llround(seconds * 60.0);
    for (long long i = 0; i < frames; ++i) {
        advanceFrame();
    }
}

void HeadlessPlatform::touchBegan(const Vec2& viewPoint) {
    input().touchBegan(kTouchId, viewPoint);
}

void HeadlessPlatform::touchMoved(const Vec2& viewPoint) {
    input().touchMoved(kTouchId, viewPoint);
}

void HeadlessPlatform::touchEnded(const Vec2& viewPoint) {
    input().touchEnded(kTouchId, viewPoint);
}

void HeadlessPlatform::key(KeyCode code) {
    input().keyPressed(code);
    input().keyReleased(code);
}

void HeadlessPlatform::enterBackground(Application& app) {
    app.applicationDidEnterBackground();
}

void HeadlessPlatform::enterForeground(Application& app) {
    app.applicationWillEnterForeground();
}

}  // namespace engine
