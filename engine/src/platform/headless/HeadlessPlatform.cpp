// The headless platform: the engine frame on a virtual clock, one step per frame.
#include "engine/platform/Headless.h"

#include "engine/Step.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(const Size& frame) : frameSize_(frame) {
    engine_.setClockMode(ClockMode::Lockstep);
}

void HeadlessPlatform::launch(Application& app) {
    app.initSurfaceAttributes();
    engine_.launch(app, frameSize_);
}

// The frame's time is counted first, so what happens during the frame is stamped with the
// moment the frame reaches (a 1.0 s delay started at 0 fires at 1.0, not one frame earlier).
void HeadlessPlatform::advanceFrame() {
    ++frame_;
    engine_.refresh(now());
}

void HeadlessPlatform::advance(double seconds) {
    const long long frames = stepsIn(seconds);
    for (long long i = 0; i < frames; ++i) {
        advanceFrame();
    }
}

double HeadlessPlatform::now() const {
    return secondsOf(static_cast<long long>(frame_));
}

}  // namespace engine
