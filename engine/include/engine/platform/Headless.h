// A platform without window, GPU or sound device: it launches the application on a frame of a
// given size and is driven by its caller frame by frame on a virtual clock, with injected
// touches, the back key and lifecycle changes. Tests and the simulator run the game on it.
#pragma once

#include "engine/Application.h"
#include "engine/Math.h"
#include "engine/Platform.h"

namespace engine {

class HeadlessPlatform final : public PlatformBackend {
public:
    // frame: the device drawing surface in pixels, as the engine reports it at launch.
    explicit HeadlessPlatform(const Size& frame);

    // Asks the application for its surface attributes, then tells it that launching finished.
    void launch(Application& app);
    // One frame of exactly one step of virtual time.
    void advanceFrame();
    // Whole frames: seconds rounded to the nearest frame.
    void advance(double seconds);
    unsigned long getFrame() const { return frame_; }
    // Virtual seconds since launch.
    double now() const;

    // The contract's events (engine/Platform.h), in device view coordinates: pixels, origin
    // top left, y down.
    void pointer(const PointerEvent& event) { engine_.pointer(event); }
    void backKey() { engine_.backKey(); }
    void background() { engine_.background(); }
    void foreground() { engine_.foreground(); }

    const Size& getFrameSize() const { return frameSize_; }
    EngineFrame& engineFrame() { return engine_; }

    double wallSeconds() const override { return now(); }
    Size drawableSize() const override { return frameSize_; }
    void present() override {}

private:
    Size frameSize_;
    unsigned long frame_ = 0;
    EngineFrame engine_{*this};
};

}  // namespace engine
