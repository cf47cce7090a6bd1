// The one shape of every platform: what a backend supplies (PlatformBackend) and the engine
// frame it drives (EngineFrame). The headless simulator, the SDL2 desktop, the page and
// Android are the backends; engine/src/platform/BackendTemplate.h is the outline a new one
// copies.
//
// A backend, start to end:
//   1. Services. Fill PlatformServices (engine/platform/Bootstrap.h) with its log, sound,
//      Java side and settings store, then installPlatformServices(...) once; nothing is
//      installed or replaced around it. Then the application's native start hook.
//   2. Surface. Call app.initSurfaceAttributes(), create the drawing surface with
//      View::getSurfaceAttributes(), make its GPU context current and call
//      frame.surfaceCreated(makeRenderer): the frame makes the renderer and owns it. No GPU
//      (the simulator): no surface, no renderer, nothing is drawn.
//   3. Launch. frame.launch(app, deviceFrameSize), the frame being the backend's one
//      EngineFrame.
//   4. Every display refresh (a while loop, requestAnimationFrame, a render callback, a
//      virtual clock): frame.refresh(backend.wallSeconds()). It runs the fixed steps the
//      clock calls for, draws once, the overlay over the game, then calls backend.present().
//      False once the game asked to end: leave the loop.
//   5. Events, as they arrive, in device view pixels (origin top left, y down):
//        frame.pointer({id, phase, point})  every pointer: down, move, up, cancel; the mouse
//                                           is a pointer of its own id
//        frame.wheel(point, steps)          the mouse wheel or a trackpad pinch, at a view point
//        frame.backKey()                    the system back (Escape, the browser's back)
//        frame.key(code)                    any other key the game knows (+, -, 0), pressed
//                                           and released
//        frame.background() / foreground()  the application leaves / comes back (minimised,
//                                           page hidden, onPause/onResume); the backend
//                                           reports each change once
//        frame.resize(drawableSize)         the surface changed size
//        frame.surfaceLost() / surfaceCreated(makeRenderer)
//                                           the GPU context went away / a new one is current;
//                                           the renderer rebuilds what it drew with
//   6. End: frame.surfaceDestroyed() while the context is still current, then
//      removePlatformServices().
//
// The engine owns the rules, so no backend repeats them:
//   - Time: the 1/60 s step and the clock (real time or lockstep). While the game is away (in
//     the background, or without a surface) no step runs and no input is taken; pointers down
//     when it went away are cancelled, and the time away is not played. No step runs either,
//     and that time is not played, while the overlay covers the game (a page over it, which
//     takes every touch), and while a scene change (or the overlay) waits for the pictures it
//     shows (no touch begins then).
//   - Pointers: the input dispatcher keeps the one record of them (InputDispatcher::
//     getPointers: where each went down and is, and whether it wandered beyond the tap slop).
//     A second tap within kDoubleTapSeconds and the tap slop of a tap is folded into it: none
//     of it is heard. The game's single-touch listeners follow one pointer: the first down
//     while none holds the touch, until it lifts; a pointer still resting within the tap slop
//     of where it went down gives the touch up (cancelled) to the next pointer down.
//   - Order, for each pointer event: first the overlay (it may take a pointer as it goes
//     down, and then keeps all of it), then the game's touch (began, moved, ended, cancelled),
//     then the pointer listeners, which find the record already updated (a pointer going down
//     is in it, one lifting is gone). So a touch listener sees, when its touch begins, every
//     other pointer down but not its own.
//   - Keys: the back key as a press and a release, the overlay first.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/platform/FixedStepClock.h"

namespace engine {

class Application;
class Renderer;

struct PointerEvent {
    long long id = 0;  // the backend's own: a finger's id, the mouse's
    PointerPhase phase = PointerPhase::Down;
    Vec2 viewPoint;  // device view pixels, origin top left, y down
};

// What a backend supplies.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    // Seconds of a monotonic clock (any origin).
    virtual double wallSeconds() const = 0;
    // The drawing surface in pixels.
    virtual Size drawableSize() const = 0;
    // Shows what was drawn this refresh.
    virtual void present() = 0;
    // True while a picture of that name is still on its way (the page's streamed packages):
    // a scene change showing it waits. A backend whose files are all there answers false.
    virtual bool isAssetArriving(const std::string& name) const;
    // A scene change started (true) or stopped (false) waiting for its pictures.
    virtual void showWaiting(bool waiting);
};

// What is drawn over the game (the house ads): it sees touches and the back key first.
class ScreenOverlay {
public:
    virtual ~ScreenOverlay() = default;
    // A pointer went down at a device pixel on a frame of that size: true when the overlay
    // takes the touch (the game gets none of it).
    virtual bool press(const Vec2& viewPoint, const Size& frame) = 0;
    // True when the overlay used the back key (the game does not get it).
    virtual bool back() = 0;
    // Over the drawn scene, in device view pixels.
    virtual void draw(Renderer& renderer, const Size& frame) = 0;
    // True while a picture it would show now on a frame of that size is still on its way: the
    // game is held and the overlay is not drawn until it is in, as for a scene change.
    virtual bool waitsForPicture(const PlatformBackend& backend, const Size& frame) const;
    // True while it covers the whole game (a page over it): the game is held where it is.
    virtual bool coversGame() const;
};

enum class ClockMode {
    RealTime,  // as many steps as the wall clock calls for
    Lockstep,  // exactly one step per refresh (the simulator's virtual clock, screenshots)
};

// The engine's side of the contract: one per platform, living from launch to the end.
class EngineFrame {
public:
    static constexpr long long kUnlimitedSteps = std::numeric_limits<long long>::max();
    // A second tap this soon after a tap, within the tap slop of it, is folded into it.
    static constexpr double kDoubleTapSeconds = 0.3;

    // Makes the renderer for the GPU context current now; nullptr, with the reason, when it
    // cannot draw there.
    using RendererMaker = std::function<std::unique_ptr<Renderer>(std::string* error)>;

    explicit EngineFrame(PlatformBackend& backend);
    ~EngineFrame();
    EngineFrame(const EngineFrame&) = delete;
    EngineFrame& operator=(const EngineFrame&) = delete;

    // Sets the device frame the game reads at launch, tells the application that launching
    // finished, fits the view to the drawable and starts the clock.
    void launch(Application& app, const Size& deviceFrame);

    void setClockMode(ClockMode mode);
    // Not owned; nullptr for none.
    void setOverlay(ScreenOverlay* overlay) { overlay_ = overlay; }

    // One display refresh: runStepsDue, then draw. False once the game asked to end.
    bool refresh(double now);
    // The two halves of a refresh, for a driver that runs a given number of steps (a script in
    // real time) or draws only some refreshes (a screenshot): the steps the clock calls for
    // at now, at most `most` of them; returns how many ran.
    long long runStepsDue(double now, long long most = kUnlimitedSteps);
    // Draws the running scene and the overlay, calls afterDraw, then presents.
    void draw();
    // Called after drawing, before presenting (a screenshot reads the pixels then).
    void setAfterDraw(std::function<void()> afterDraw) { afterDraw_ = std::move(afterDraw); }

    void pointer(const PointerEvent& event);
    void wheel(const Vec2& viewPoint, float steps);
    void backKey();
    void key(KeyCode code);
    void background();
    void foreground();
    void resize(const Size& drawable);
    // A surface whose GPU context is current now: the first makes the renderer (the run
    // level's from then on), a later one has it rebuild what it drew with (a surface that
    // comes without a loss reported counts as one). False, logged with the reason, when the
    // surface cannot draw; nothing is drawn then.
    bool surfaceCreated(const RendererMaker& makeRenderer, std::string* error = nullptr);
    void surfaceLost();
    // The surface goes for good, its context still current: the renderer goes first.
    void surfaceDestroyed();
    // The renderer the frame made; nullptr before the first surface and after the last.
    Renderer* getRenderer() const { return renderer_.get(); }

    bool isHoldingScene() const { return holding_; }
    bool isSurfaceLost() const { return surfaceLost_; }
    // In the background, or without a surface: no steps, no input.
    bool isAway() const { return backgrounded_ || surfaceLost_; }
    // Neither away, nor covered by the overlay, nor waiting for pictures: steps are run.
    bool isPlaying() const { return !isAway() && !covered_ && !holding_; }
    long long getStepCount() const { return steps_; }

private:
    bool holdForPictures();
    bool holdUnderOverlay();
    // Every pointer down is given up, as when the window will not see their ends (it lost
    // the focus): the game's touch is cancelled, unless the overlay holds it.
    void cancelPointers();
    void goAway();
    void comeBack();
    // An overlay is set and has every picture it shows now.
    bool overlayReady() const;
    void routeToGame(const PointerEvent& event);
    void cancelGameTouch();
    // The time input is measured in: the steps run in lockstep (exact in a script), else
    // the wall clock.
    double inputSeconds() const;
    bool foldsIntoLastTap(const PointerEvent& event) const;
    void followLastDown(const PointerEvent& event);

    // The last pointer passed on going down, to fold a second tap into it; none at first.
    struct LastDown {
        long long id = 0;
        double seconds = 0.0;
        Vec2 viewPoint;
        bool moved = true;  // beyond the tap slop, or cancelled: no tap
        bool lifted = true;
    };

    PlatformBackend& backend_;
    std::unique_ptr<Renderer> renderer_;
    Application* app_ = nullptr;
    FixedStepClock clock_;
    ScreenOverlay* overlay_ = nullptr;
    std::function<void()> afterDraw_;
    LastDown lastDown_;
    bool gameTouchHeld_ = false;
    long long gameTouch_ = 0;    // the pointer the game's listeners follow, while held
    Vec2 gameTouchPoint_;        // where it was last seen
    bool overlayHasTouch_ = false;
    bool holding_ = false;       // a scene change waits for its pictures
    bool covered_ = false;       // the overlay covers the game
    bool backgrounded_ = false;  // the backend reported the background
    bool surfaceLost_ = false;
    long long steps_ = 0;
};

}  // namespace engine
