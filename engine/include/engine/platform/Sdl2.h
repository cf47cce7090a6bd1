// The desktop platform: an SDL2 window with an OpenGL ES 2.0 context, the mouse (a
// double-click as one press) and every finger as pointers, the back key, minimising or losing
// focus as the background, fullscreen and a sound switch. A landscape window shows the game in
// a centred 3:4 box, as a phone held upright would; a portrait window is the game's frame
// whole. The caller runs the loop: handleEvents, then the engine frame.
#pragma once

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Math.h"
#include "engine/Platform.h"

namespace engine {

class Gles2Renderer;

struct Sdl2WindowOptions {
    // The device frame in pixels; (0, 0) opens a 3:4 window that fits the screen. A frame
    // larger than the screen is shown scaled to fit.
    Size frame;
    // Presents wait for the display's refresh (a swap that does not wait is paced to it);
    // false draws as fast as the game steps (screenshots, lockstep runs).
    bool vsync = true;
    std::string title;  // the application's name
};

class Sdl2Platform final : public PlatformBackend {
public:
    // Asks the application for its surface attributes, then opens the window, its context and
    // the renderer. nullptr and one line saying why when there is no video device or no GPU
    // context.
    static std::unique_ptr<Sdl2Platform> open(Application& app, const Sdl2WindowOptions& options,
                                              std::string* error);
    ~Sdl2Platform() override;
    Sdl2Platform(const Sdl2Platform&) = delete;
    Sdl2Platform& operator=(const Sdl2Platform&) = delete;

    // Installs the renderer and launches the application on the device frame.
    void launch();
    // Hands the events that arrived to the engine frame; while in the background, waits for
    // events without drawing, returning only when the window must be drawn again (it was
    // uncovered). False once the window is closed.
    bool handleEvents();
    // The engine frame this window drives: steps, drawing, touches, the back key.
    EngineFrame& engineFrame() { return engine_; }
    // What draws the scene.
    Gles2Renderer& renderer();
    // Waits until the GPU has drawn everything asked for (for timing).
    void finishDrawing();

    double wallSeconds() const override;
    // The game's frame in pixels, as the view sees it: the window's drawable, or the centred
    // 3:4 box in a landscape one.
    Size drawableSize() const override;
    // The window's whole drawable in pixels.
    Size windowDrawableSize() const;
    // Shows what was drawn; with vsync, returns at the display's next refresh.
    void present() override;

    // Minimised or without the focus: the application is in the background, and no game
    // step is due.
    bool isInBackground() const { return inBackground_; }
    bool isFullscreen() const;
    void toggleFullscreen();
    // Drops the GPU context and makes a new one, as a driver reset does; the engine frame is
    // told the surface was lost, then restored. False, with the reason, when no new context
    // can draw.
    bool remakeContext(std::string* error = nullptr);
private:
    struct Window;
    Sdl2Platform(Application& app, std::unique_ptr<Window> window);
    void handle(const void* event);
    void waitForRefresh();
    // The design area fills the frame the window's drawable has now.
    void refit();
    // Goes to the background while minimised or without the focus, and back when neither.
    void followWindowState();

    Application& app_;
    std::unique_ptr<Window> window_;
    EngineFrame engine_{*this};
    bool minimised_ = false;
    // Only a focus lost counts: a window the system never gives the focus to plays on.
    bool focused_ = true;
    bool inBackground_ = false;
    bool uncovered_ = false;  // drawn again while in the background
    bool closed_ = false;
};

}  // namespace engine
