// A platform without window, GPU or sound device: it launches the application on a frame of a
// given size and is driven by its caller frame by frame on a virtual clock, with injected
// touches, keys and lifecycle changes. Tests and the simulator run the game on it.
#pragma once

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class HeadlessPlatform {
public:
    // frame: the device drawing surface in pixels, as the engine reports it at launch.
    explicit HeadlessPlatform(const Size& frame);

    // Asks the application for its surface attributes, then tells it that launching finished.
    void launch(Application& app);
    // One frame of exactly 1/60 s of virtual time.
    void advanceFrame();
    // Whole frames: seconds rounded to the nearest frame.
    void advance(double seconds);
    unsigned long getFrame() const { return frame_; }
    // Virtual seconds since launch (frame / 60).
    double now() const { return double(frame_) / 60.0; }

    // Device view coordinates: pixels, origin top left, y down.
    void touchBegan(const Vec2& viewPoint);
    void touchMoved(const Vec2& viewPoint);
    void touchEnded(const Vec2& viewPoint);
    // Pressed and released at once.
    void key(KeyCode code);

    void enterBackground(Application& app);
    void enterForeground(Application& app);

    const Size& getFrameSize() const { return frameSize_; }

private:
    Size frameSize_;
    unsigned long frame_ = 0;
};

}  // namespace engine
