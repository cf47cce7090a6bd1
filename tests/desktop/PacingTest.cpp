// The desktop's refreshes on a display whose swaps do not wait (SDL's offscreen driver, as
// Xvfb and drivers with vsync off): a window playing in real time draws once per refresh of
// the display, while a lockstep run still draws every step.
#include <gtest/gtest.h>

#include "tools/desktop/DesktopSession.h"

namespace {

// Frames drawn while the game plays one second of steps.
int framesInOneSecond(bool lockstep) {
    DesktopOptions chosen;
    // A small window draws fast, so an unpaced loop shows itself by far more frames than steps.
    chosen.game.frame = engine::Size(96.0f, 128.0f);
    chosen.game.startClass = "MainScene";
    chosen.lockstep = lockstep;
    DesktopSession session(chosen);
    EXPECT_TRUE(session.start(nullptr));
    session.wait(0.5);
    int frames = 0;
    session.setFrameObserver([&frames](double) { ++frames; });
    session.wait(1.0);
    return frames;
}

}  // namespace

// Catches a frame loop that presents as fast as the machine allows (hundreds of frames a
// second, two cores busy on a still menu): the offscreen display states no rate, so it is
// paced at 60 Hz, about one frame per step of 1/60 s (a late wake-up may leave a refresh
// without a step). Lockstep draws each step, no fewer.
TEST(Pacing, RealTimeDrawsOncePerRefreshAndLockstepOncePerStep) {
    EXPECT_LE(framesInOneSecond(false), 75);
    EXPECT_EQ(framesInOneSecond(true), 60);
}
