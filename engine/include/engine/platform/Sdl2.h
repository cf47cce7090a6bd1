// The desktop platform: an SDL2 window with an OpenGL ES 2.0 context, mouse and fingers as one
// touch at a time (a double-click as one press), the back key, minimising or losing focus as
// the background, fullscreen and a sound switch. A landscape window shows the game in a
// centred 3:4 box, as a phone held upright would; a portrait window is the game's frame whole.
// The caller runs the loop: handleEvents, the game steps the clock calls for, draw, present.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Math.h"
#include "engine/platform/FixedStepClock.h"

namespace engine {

class Gles2Renderer;

struct Sdl2WindowOptions {
    // The device frame in pixels; (0, 0) opens a 3:4 window that fits the screen. A frame
    // larger than the screen is shown scaled to fit.
    Size frame;
    bool vsync = true;
};

enum class TouchPhase { Began, Moved, Ended };

// What the platform draws over the game (house ads) sees touches and the back key first.
struct ScreenOverlayInput {
    // Device view pixels (origin top left); true when the overlay took the touch.
    std::function<bool(TouchPhase phase, const Vec2& viewPoint)> touch;
    std::function<bool()> back;
};

class Sdl2Platform {
public:
    // Asks the application for its surface attributes, then opens the window, its context and
    // the renderer. nullptr and one line saying why when there is no video device or no GPU
    // context.
    static std::unique_ptr<Sdl2Platform> open(Application& app, const Sdl2WindowOptions& options,
                                              std::string* error);
    ~Sdl2Platform();
    Sdl2Platform(const Sdl2Platform&) = delete;
    Sdl2Platform& operator=(const Sdl2Platform&) = delete;

    // Installs the renderer, tells the application that launching finished on the device frame,
    // and starts the clock.
    void launch();
    // Handles the events that arrived; while in the background, waits for events without
    // drawing, returning only when the window must be drawn again (it was uncovered). False
    // once the window is closed.
    bool handleEvents();
    // The game steps this refresh calls for (see FixedStepClock); none in the background.
    int stepsDue();
    // One game step of the runtime's frame interval.
    void step();
    // Clears the drawing surface and draws the running scene.
    void draw();
    // What draws the scene; anything drawn over it goes through it too, after draw().
    Gles2Renderer& renderer();
    // Waits until the GPU has drawn everything asked for (for timing).
    void finishDrawing();
    // Shows what was drawn (waits for the display's refresh with vsync).
    void present();

    FixedStepClock& clock() { return clock_; }
    // The window's drawable in pixels.
    Size getDrawableSize() const;
    // The game's frame in pixels, as the view sees it: the drawable, or the centred 3:4 box in
    // a landscape one.
    Size getFrameSize() const;
    // Minimised or without the focus: the application is in the background.
    bool isInBackground() const { return inBackground_; }
    bool isFullscreen() const;
    void toggleFullscreen();

    // Input as the player gives it (device view pixels of the frame, origin top left): what is
    // drawn over the game sees it first. Scripts and tests use these too.
    void touch(TouchPhase phase, const Vec2& viewPoint);
    void back();

    // Called on the M key.
    void setMuteToggle(std::function<void()> toggle) { muteToggle_ = std::move(toggle); }
    void setOverlayInput(ScreenOverlayInput overlay) { overlay_ = std::move(overlay); }

private:
    struct Window;
    Sdl2Platform(Application& app, std::unique_ptr<Window> window);
    void handle(const void* event);
    void refit();
    // Goes to the background while minimised or without the focus, and back when neither.
    void followWindowState();
    double wallSeconds() const;

    Application& app_;
    std::unique_ptr<Window> window_;
    FixedStepClock clock_;
    bool minimised_ = false;
    // Only a focus lost counts: a window the system never gives the focus to plays on.
    bool focused_ = true;
    bool inBackground_ = false;
    bool uncovered_ = false;  // drawn again while in the background
    bool closed_ = false;
    bool mouseDown_ = false;
    long long finger_ = -1;  // the finger that holds the touch, -1 for none
    bool overlayHasTouch_ = false;
    Vec2 lastPoint_;  // of the touch under way
    std::function<void()> muteToggle_;
    ScreenOverlayInput overlay_;
};

}  // namespace engine
