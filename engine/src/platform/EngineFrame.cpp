// The frame every platform drives: the fixed steps, the drawing, and the rules for input that
// no backend repeats.
#include "engine/Platform.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Label.h"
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

// True when a sprite of the tree asked for a picture, or a label for a font, that is still on
// its way.
bool waitsForPicture(Node* node, const PlatformBackend& backend) {
    if (Sprite* sprite = node->asSprite()) {
        if (!sprite->getTexture() && !sprite->getFileName().empty() && backend.isAssetArriving(sprite->getFileName())) {
            return true;
        }
    }
    if (Label* label = node->asLabel()) {
        if (!label->getFont() && backend.isAssetArriving(label->getFontFile())) {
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

// Sprites that asked for a picture, and labels for a font, before it arrived take it now.
void takeArrivedPictures(Node* node) {
    if (Sprite* sprite = node->asSprite()) {
        if (!sprite->getTexture() && !sprite->getFileName().empty()) {
            sprite->setTexture(sprite->getFileName());
        }
    }
    if (Label* label = node->asLabel()) {
        if (!label->getFont()) {
            label->takeArrivedFont();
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

bool ScreenOverlay::coversGame() const {
    return false;
}

EngineFrame::EngineFrame(PlatformBackend& backend) : backend_(backend) {}

EngineFrame::~EngineFrame() {
    surfaceDestroyed();
}

void EngineFrame::launch(Application& app, const Size& deviceFrame) {
    app_ = &app;
    Runtime::get().setRenderer(renderer_.get());
    View::setDefaultFrameSize(deviceFrame);
    app.applicationDidFinishLaunching();
    resize(backend_.drawableSize());
    clock_.restart(backend_.wallSeconds());
}

void EngineFrame::setClockMode(ClockMode mode) {
    clock_.setLockstep(mode == ClockMode::Lockstep);
}

bool EngineFrame::refresh(double now) {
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
    if (isAway() || holdForPictures() || holdUnderOverlay()) {
        return 0;
    }
    const long long due = std::min<long long>(clock_.stepsFor(now), most);
    long long ran = 0;
    while (ran < due && !runtime.isEnding()) {
        runtime.step(float(kStepSeconds));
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

// While the overlay covers the game (a page over it) the game is held where it is, and the
// time it covered is not played.
bool EngineFrame::holdUnderOverlay() {
    const bool covered = overlay_ && overlay_->coversGame();
    if (covered != covered_) {
        covered_ = covered;
        if (!covered) {
            clock_.restart(backend_.wallSeconds());
        }
    }
    return covered;
}

// A scene change, the first scene's first step, or what the overlay shows, waits while a
// picture of it is still on its way (the first frame shows what has come); once everything has
// arrived the scene's sprites take the pictures they asked for, and the time spent waiting is
// not played.
bool EngineFrame::holdForPictures() {
    Node* incoming = incomingScene();
    if (!incoming && steps_ == 0) {
        incoming = Runtime::get().getRunningScene();
    }
    if ((incoming && waitsForPicture(incoming, backend_)) || (overlay_ && !overlayReady())) {
        if (!holding_) {
            holding_ = true;
            // The first scene's start is its first frame, shown as the page's loading ends.
            if (steps_ > 0) {
                backend_.showWaiting(true);
            }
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
// change waited. A pointer's touch comes before the pointer itself.
void EngineFrame::pointer(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down && (isAway() || foldsIntoLastTap(event))) {
        return;
    }
    followLastDown(event);
    routeToGame(event);
    const bool overlays = overlayHasTouch_ && event.id == gameTouch_;
    if (!overlays && !(holding_ && event.phase == PointerPhase::Down)) {
        input().pointer(event.id, event.phase, event.viewPoint);
    }
}

void EngineFrame::wheel(const Vec2& viewPoint, float steps) {
    if (!holding_ && !isAway()) {
        input().wheel(viewPoint, steps);
    }
}

double EngineFrame::inputSeconds() const {
    return clock_.isLockstep() ? secondsOf(steps_) : backend_.wallSeconds();
}

// A second tap at the place of a tap just made is the first one's (a double tap, a
// double-click): it would land on what the first just showed.
bool EngineFrame::foldsIntoLastTap(const PointerEvent& event) const {
    return lastDown_.lifted && !lastDown_.moved && inputSeconds() - lastDown_.seconds <= kDoubleTapSeconds &&
           isWithinTapSlop(event.viewPoint, lastDown_.viewPoint);
}

void EngineFrame::followLastDown(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down) {
        lastDown_ = LastDown{event.id, inputSeconds(), event.viewPoint, false, false};
        return;
    }
    if (event.id != lastDown_.id || lastDown_.lifted) {
        return;
    }
    switch (event.phase) {
        case PointerPhase::Move:
            lastDown_.moved = lastDown_.moved || !isWithinTapSlop(event.viewPoint, lastDown_.viewPoint);
            break;
        case PointerPhase::Up: lastDown_.lifted = true; break;
        case PointerPhase::Cancel: lastDown_.moved = true; lastDown_.lifted = true; break;
        case PointerPhase::Down: break;
    }
}

// The game's listeners follow one touch: the first pointer down while none holds it, until it
// lifts; the others are left to gestures. A touch resting where it went down (a thumb on a
// bar) holds nothing: the next pointer down takes the touch over, and the resting one's is
// cancelled. What is drawn over the game may take the touch when it goes down, and then keeps
// all of it. While a scene change waits for its pictures no touch begins.
void EngineFrame::routeToGame(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down) {
        if (holding_) {
            return;
        }
        if (gameTouchHeld_ && event.id != gameTouch_) {
            if (!overlayHasTouch_ && !input().isTouchTap(kGameTouchId)) {
                return;
            }
            cancelGameTouch();
        }
        gameTouchHeld_ = true;
        gameTouch_ = event.id;
        gameTouchPoint_ = event.viewPoint;
        overlayHasTouch_ = overlay_ && overlay_->press(event.viewPoint, backend_.drawableSize());
        if (!overlayHasTouch_) {
            input().touchBegan(kGameTouchId, event.viewPoint);
        }
        return;
    }
    if (!gameTouchHeld_ || event.id != gameTouch_) {
        return;
    }
    gameTouchPoint_ = event.viewPoint;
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

void EngineFrame::cancelGameTouch() {
    if (!gameTouchHeld_) {
        return;
    }
    gameTouchHeld_ = false;
    if (!overlayHasTouch_) {
        input().touchCancelled(kGameTouchId, gameTouchPoint_);
    }
}

void EngineFrame::cancelPointers() {
    cancelGameTouch();
    const std::vector<Pointer> down = input().getPointers();
    for (const Pointer& pointer : down) {
        input().pointer(pointer.id, PointerPhase::Cancel, pointer.viewPoint);
    }
    lastDown_ = LastDown{};
}

// The back key while a scene change waits for its pictures calls the change off, so a player
// without a connection is not stuck waiting for a picture that cannot come.
void EngineFrame::backKey() {
    if (isAway()) {
        return;
    }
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
    if (isAway()) {
        return;
    }
    input().keyPressed(code);
    input().keyReleased(code);
}

void EngineFrame::background() {
    if (!backgrounded_) {
        const bool wasAway = isAway();
        backgrounded_ = true;
        if (!wasAway) {
            goAway();
        }
    }
}

void EngineFrame::foreground() {
    if (backgrounded_) {
        backgrounded_ = false;
        if (!isAway()) {
            comeBack();
        }
    }
}

// The player cannot see the game or reach it: a press the game will not see the end of is
// given up, and the application is in the background.
void EngineFrame::goAway() {
    cancelPointers();
    if (app_) {
        app_->applicationDidEnterBackground();
    }
}

// Time spent away is not played.
void EngineFrame::comeBack() {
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

// Without a surface the player sees nothing: the game is in the background until a new one
// draws.
void EngineFrame::surfaceLost() {
    if (surfaceLost_) {
        return;
    }
    const bool wasAway = isAway();
    surfaceLost_ = true;
    if (renderer_) {
        renderer_->contextLost();
    }
    if (!wasAway) {
        goAway();
    }
}

bool EngineFrame::surfaceCreated(const RendererMaker& makeRenderer, std::string* error) {
    std::string problem;
    if (!renderer_) {
        // The first surface: a backend that cannot draw on it says so itself.
        renderer_ = makeRenderer(&problem);
        Runtime::get().setRenderer(renderer_.get());
    } else {
        surfaceLost();
        if (!renderer_->contextRestored(&problem)) {
            log(LogPriority::Error, "Platform", "the new GPU context cannot draw: " + problem);
            problem = problem.empty() ? "cannot draw" : problem;
        } else {
            problem.clear();
        }
    }
    if (!renderer_ || !problem.empty()) {
        if (error) {
            *error = problem;
        }
        return false;
    }
    resize(backend_.drawableSize());
    if (surfaceLost_) {
        surfaceLost_ = false;
        if (!isAway()) {
            comeBack();
        }
    }
    return true;
}

void EngineFrame::surfaceDestroyed() {
    if (renderer_) {
        if (Runtime::get().getRenderer() == renderer_.get()) {
            Runtime::get().setRenderer(nullptr);
        }
        renderer_.reset();
    }
}

}  // namespace engine
