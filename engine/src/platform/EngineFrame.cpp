// The frame every platform drives: the fixed steps, the drawing, and the rules for input that
// no backend repeats.
#include "engine/Platform.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Step.h"

namespace engine {

namespace {

// The id the game's single-touch listeners see for whichever pointer holds the touch.
constexpr int kGameTouchId = 0;

InputDispatcher& input() {
    return Runtime::get().getInputDispatcher();
}

// The scene a pending change brings in: for a slide, the scene sliding in.
Node* incomingScene() {
    Scene* pending = Runtime::get().getPendingScene();
    if (auto* slide = asSlideIn(pending)) {
        return slide->getIncoming();
    }
    return pending;
}

// True when a sprite of the tree asked for a picture that is still on its way.
bool waitsForPicture(Node* node, const PlatformBackend& backend) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (!sprite->getTexture() && !sprite->getFileName().empty() && backend.isAssetArriving(sprite->getFileName())) {
            return true;
        }
    }
    for (Node* child : node->getChildren()) {
        if (waitsForPicture(child, backend)) {
            return true;
        }
    }
    return false;
}

// Sprites that asked for a picture before it arrived take it now.
void takeArrivedPictures(Node* node) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (!sprite->getTexture() && !sprite->getFileName().empty()) {
            sprite->setTexture(sprite->getFileName());
        }
    }
    for (Node* child : node->getChildren()) {
        takeArrivedPictures(child);
    }
}

}  // namespace

bool Renderer::contextRestored(std::string*) {
    return true;
}

bool PlatformBackend::isAssetArriving(const std::string&) const {
    return false;
}

void PlatformBackend::showWaiting(bool) {}

bool ScreenOverlay::waitsForPicture(const PlatformBackend&, const Size&) const {
    return false;
}

void EngineFrame::launch(Application& app, const Size& deviceFrame) {
    app_ = &app;
    View::setDefaultFrameSize(deviceFrame);
    app.applicationDidFinishLaunching();
    resize(backend_.drawableSize());
    clock_.restart(backend_.wallSeconds());
}

void EngineFrame::setClockMode(ClockMode mode) {
    clock_.setLockstep(mode == ClockMode::Lockstep);
}

ClockMode EngineFrame::getClockMode() const {
    return clock_.isLockstep() ? ClockMode::Lockstep : ClockMode::RealTime;
}

bool EngineFrame::frame(double now) {
    Runtime& runtime = Runtime::get();
    if (runtime.isEnding()) {
        return false;
    }
    runStepsDue(now);
    draw();
    return !runtime.isEnding();
}

long long EngineFrame::runStepsDue(double now, long long most) {
    Runtime& runtime = Runtime::get();
    if (holdForPictures()) {
        return 0;
    }
    const long long due = std::min<long long>(clock_.stepsFor(now), most);
    long long ran = 0;
    while (ran < due && !runtime.isEnding()) {
        runtime.mainLoop(float(kStepSeconds));
        ++ran;
        ++steps_;
        if (holdForPictures()) {
            break;
        }
    }
    return ran;
}

void EngineFrame::draw() {
    if (!surfaceLost_) {
        Runtime::get().drawFrame();
        if (Renderer* renderer = Runtime::get().getRenderer(); renderer && overlayReady()) {
            overlay_->draw(*renderer, backend_.drawableSize());
        }
        if (afterDraw_) {
            afterDraw_();
        }
    }
    backend_.present();
}

bool EngineFrame::overlayReady() const {
    return overlay_ && !overlay_->waitsForPicture(backend_, backend_.drawableSize());
}

// A scene change, or what the overlay shows, waits while a picture of it is still on its way;
// once everything has arrived the incoming scene's sprites take the pictures they asked for,
// and the time spent waiting is not played.
bool EngineFrame::holdForPictures() {
    Node* incoming = incomingScene();
    if ((incoming && waitsForPicture(incoming, backend_)) || (overlay_ && !overlayReady())) {
        if (!holding_) {
            holding_ = true;
            backend_.showWaiting(true);
        }
        return true;
    }
    if (holding_) {
        holding_ = false;
        backend_.showWaiting(false);
        if (incoming) {
            takeArrivedPictures(incoming);
        }
        clock_.restart(backend_.wallSeconds());
    }
    return false;
}

// Gestures hear every pointer but one the overlay took, and none that went down while a scene
// change waited.
void EngineFrame::pointer(const PointerEvent& event) {
    trackPointer(event);
    routeToGame(event);
    const bool overlays = overlayHasTouch_ && event.id == gameTouch_;
    if (!overlays && !(holding_ && event.phase == PointerPhase::Down)) {
        input().pointer(event.id, event.phase, event.viewPoint);
    }
}

void EngineFrame::wheel(const Vec2& viewPoint, float steps) {
    if (!holding_) {
        input().wheel(viewPoint, steps);
    }
}

void EngineFrame::trackPointer(const PointerEvent& event) {
    auto known = std::find_if(pointers_.begin(), pointers_.end(),
                              [&event](const ActivePointer& p) { return p.id == event.id; });
    switch (event.phase) {
        case PointerPhase::Down:
        case PointerPhase::Move:
            if (known != pointers_.end()) {
                known->viewPoint = event.viewPoint;
            } else if (event.phase == PointerPhase::Down) {
                pointers_.push_back(ActivePointer{event.id, event.viewPoint});
            }
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (known != pointers_.end()) {
                pointers_.erase(known);
            }
            break;
    }
}

// The game's listeners follow one touch: the first pointer down while none holds it, until it
// lifts; the others are left to gestures. What is drawn over the game may take that touch
// when it goes down, and then keeps all of it. While a scene change waits for its pictures no
// touch begins.
void EngineFrame::routeToGame(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down) {
        if ((gameTouchHeld_ && event.id != gameTouch_) || holding_) {
            return;
        }
        gameTouchHeld_ = true;
        gameTouch_ = event.id;
        overlayHasTouch_ = overlay_ && overlay_->press(event.viewPoint, backend_.drawableSize());
        if (!overlayHasTouch_) {
            input().touchBegan(kGameTouchId, event.viewPoint);
        }
        return;
    }
    if (!gameTouchHeld_ || event.id != gameTouch_) {
        return;
    }
    const bool ends = event.phase == PointerPhase::Up || event.phase == PointerPhase::Cancel;
    if (ends) {
        gameTouchHeld_ = false;
    }
    if (overlayHasTouch_) {
        return;
    }
    switch (event.phase) {
        case PointerPhase::Move: input().touchMoved(kGameTouchId, event.viewPoint); break;
        case PointerPhase::Up: input().touchEnded(kGameTouchId, event.viewPoint); break;
        case PointerPhase::Cancel: input().touchCancelled(kGameTouchId, event.viewPoint); break;
        case PointerPhase::Down: break;
    }
}

void EngineFrame::cancelPointers() {
    const std::vector<ActivePointer> down = pointers_;
    for (const ActivePointer& pointer : down) {
        EngineFrame::pointer({pointer.id, PointerPhase::Cancel, pointer.viewPoint});
    }
}

// The back key while a scene change waits for its pictures calls the change off, so a player
// without a connection is not stuck waiting for a picture that cannot come.
void EngineFrame::backKey() {
    if (overlay_ && overlay_->back()) {
        return;
    }
    if (holding_ && incomingScene() && waitsForPicture(incomingScene(), backend_)) {
        Runtime::get().cancelPendingScene();
        holdForPictures();
        return;
    }
    input().keyPressed(KeyCode::Back);
    input().keyReleased(KeyCode::Back);
}

void EngineFrame::key(KeyCode code) {
    input().keyPressed(code);
    input().keyReleased(code);
}

void EngineFrame::background() {
    if (app_) {
        app_->applicationDidEnterBackground();
    }
}

// Time spent away is not played.
void EngineFrame::foreground() {
    if (app_) {
        app_->applicationWillEnterForeground();
    }
    clock_.restart(backend_.wallSeconds());
}

void EngineFrame::resize(const Size& drawable) {
    if (View* view = Runtime::get().getView()) {
        view->setFrameSize(drawable);
    }
}

void EngineFrame::surfaceLost() {
    surfaceLost_ = true;
    if (Renderer* renderer = Runtime::get().getRenderer()) {
        renderer->contextLost();
    }
}

bool EngineFrame::surfaceRestored(std::string* error) {
    std::string problem;
    Renderer* renderer = Runtime::get().getRenderer();
    if (renderer && !renderer->contextRestored(&problem)) {
        log(LogPriority::Error, "Platform", "the new GPU context cannot draw: " + problem);
        if (error) {
            *error = problem;
        }
        return false;
    }
    surfaceLost_ = false;
    resize(backend_.drawableSize());
    return true;
}

}  // namespace engine
