// The browser platform: canvas sizing, input from the page, the page's visibility as the
// application's background, and a scene change held until the pictures it shows have arrived.
#include "engine/platform/Web.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "audio/webaudio/WebAudioBackend.h"
#include "bridge/web/WebJavaBackend.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/platform/FixedStepClock.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebPage.h"
#include "store/local/LocalStorageSettingsBackend.h"

namespace engine {

namespace {

constexpr int kTouchId = 0;
constexpr float kStepSeconds = float(FixedStepClock::kStepSeconds);

double wallSeconds() {
    return emscripten_get_now() / 1000.0;
}

InputDispatcher& input() {
    return Runtime::get().getInputDispatcher();
}

// The scene a pending change brings in: for a slide, the scene sliding in.
Node* incomingScene() {
    Scene* pending = Runtime::get().getPendingScene();
    if (auto* slide = dynamic_cast<SlideInFromTop*>(pending)) return slide->getIncoming();
    return pending;
}

// Sprites of the tree that asked for a picture which the page is still fetching.
void collectWaitingSprites(Node* node, std::vector<Sprite*>& waiting) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (!sprite->getTexture() && !sprite->getFileName().empty() && web::isAssetArriving(sprite->getFileName())) {
            waiting.push_back(sprite);
        }
    }
    for (Node* child : node->getChildren()) {
        collectWaitingSprites(child, waiting);
    }
}

}  // namespace

struct WebPlatform::State {
    explicit State(const char* selector) : canvas(selector), surface(selector) {}

    std::string canvas;
    Application* app = nullptr;
    FixedStepClock clock;
    web::Canvas surface;
    bool hidden = false;
    bool holding = false;
    // The one touch the game sees: a finger (by its identifier) or the mouse (-1).
    bool touching = false;
    long touchSource = 0;
    Vec2 lastPoint;

    Vec2 toPixels(double cssX, double cssY) const {
        return Vec2(float(cssX * surface.pixelRatio()), float(cssY * surface.pixelRatio()));
    }

    void began(long source, const Vec2& point) {
        if (touching || holding) return;
        touching = true;
        touchSource = source;
        lastPoint = point;
        input().touchBegan(kTouchId, point);
    }

    void moved(long source, const Vec2& point) {
        if (!touching || source != touchSource) return;
        lastPoint = point;
        input().touchMoved(kTouchId, point);
    }

    void ended(long source, const Vec2& point, bool cancelled) {
        if (!touching || source != touchSource) return;
        touching = false;
        if (cancelled) {
            input().touchCancelled(kTouchId, point);
        } else {
            input().touchEnded(kTouchId, point);
        }
    }

    void refit() {
        surface.fitToPage();
        if (View* view = Runtime::get().getView()) view->setFrameSize(surface.pixelSize());
    }

    // A scene change waits while a picture of the incoming scene is still on its way; once
    // everything has arrived its sprites take the pictures they asked for.
    bool holdForPictures() {
        std::vector<Sprite*> waiting;
        if (Node* incoming = incomingScene()) collectWaitingSprites(incoming, waiting);
        if (!waiting.empty()) {
            if (!holding) web::showWaiting(true);
            holding = true;
            return true;
        }
        if (holding) {
            holding = false;
            web::showWaiting(false);
            if (Node* incoming = incomingScene()) refreshArrivedPictures(incoming);
            clock.restart(wallSeconds());
        }
        return false;
    }

    static void refreshArrivedPictures(Node* node) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            if (!sprite->getTexture() && !sprite->getFileName().empty()) sprite->setTexture(sprite->getFileName());
        }
        for (Node* child : node->getChildren()) refreshArrivedPictures(child);
    }
};

namespace {

WebPlatform::State* current = nullptr;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        const Vec2 at = current->toPixels(point.targetX, point.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: current->began(point.identifier, at); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: current->moved(point.identifier, at); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: current->ended(point.identifier, at, false); break;
            default: current->ended(point.identifier, at, true); break;
        }
    }
    // The page cancels what the browser would make of the touch (web_page.js).
    return EM_FALSE;
}

constexpr long kMouse = -1;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    const Vec2 at = current->toPixels(event->targetX, event->targetY);
    switch (type) {
        // The second press of a double-click is the first one's: it would land on what the
        // first press just showed. Its release then ends nothing.
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0 && web::pressClicks() < 2) current->began(kMouse, at);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: current->moved(kMouse, at); break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) current->ended(kMouse, at, false);
            break;
        default: current->ended(kMouse, current->lastPoint, false); break;
    }
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (std::string(event->key) != "Escape" || event->repeat) return EM_FALSE;
    input().keyPressed(KeyCode::Back);
    input().keyReleased(KeyCode::Back);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool hidden = event->hidden != 0;
    if (hidden == current->hidden || !current->app) return EM_FALSE;
    current->hidden = hidden;
    if (hidden) {
        current->app->applicationDidEnterBackground();
    } else {
        current->app->applicationWillEnterForeground();
        current->clock.restart(wallSeconds());
    }
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    current->refit();
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void quilmore_web_back() {
    input().keyPressed(KeyCode::Back);
    input().keyReleased(KeyCode::Back);
}

WebPlatform::WebPlatform(const char* canvasSelector) : state_(std::make_unique<State>(canvasSelector)) {
    current = state_.get();
}

WebPlatform::~WebPlatform() {
    current = nullptr;
}

PlatformServices WebPlatform::services(const char* assetRoot, const char* storePrefix) const {
    PlatformServices services;
    services.assetRoot = assetRoot;
    services.log = [](LogPriority priority, const std::string& tag, const std::string& text) {
        web::consoleLine(int(priority), (tag + ": " + text).c_str());
    };
    services.audio = createWebAudioBackend();
    services.java = createWebJavaBackend();
    services.settings = createLocalStorageSettingsBackend(storePrefix);
    return services;
}

void WebPlatform::launch(Application& app) {
    State& s = *state_;
    s.app = &app;
    s.surface.fitToPage();
    View::setDefaultFrameSize(s.surface.pixelSize());
    app.initSurfaceAttributes();
    s.surface.createContext(View::getSurfaceAttributes());

    const char* canvas = s.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseleave_callback(canvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    web::keepTouches(canvas);
    web::countClicks();
    web::installBackEntry();

    app.applicationDidFinishLaunching();
    s.clock.restart(wallSeconds());
}

bool WebPlatform::frame() {
    State& s = *state_;
    Runtime& runtime = Runtime::get();
    if (runtime.isEnding()) return false;
    if (!s.holdForPictures()) {
        const int steps = s.clock.stepsFor(wallSeconds());
        for (int i = 0; i < steps && !runtime.isEnding(); ++i) {
            runtime.mainLoop(kStepSeconds);
            if (s.holdForPictures()) break;
        }
    }
    s.surface.draw();
    return !runtime.isEnding();
}

void runFrameLoop(std::function<bool()> iteration) {
    static std::function<bool()> loop;
    loop = std::move(iteration);
    emscripten_set_main_loop(
        [] {
            if (!loop()) {
                emscripten_cancel_main_loop();
                web::gameEnded();
            }
        },
        0, EM_TRUE);
    __builtin_unreachable();
}

}  // namespace engine
