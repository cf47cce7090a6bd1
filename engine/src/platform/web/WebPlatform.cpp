// The browser platform: canvas sizing, input from the page and the page's visibility, handed
// to the engine frame; the page's streaming answers which pictures are still on their way.
#include "engine/platform/Web.h"

#include <algorithm>
#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "audio/webaudio/WebAudioBackend.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebPage.h"
#include "store/local/LocalStorageSettingsBackend.h"

namespace engine {

namespace {

// The mouse is a pointer of its own; touches carry the browser's identifiers.
constexpr long long kMousePointer = -1;

}  // namespace

struct WebPlatform::State final : PlatformBackend {
    explicit State(const char* selector) : canvas(selector), surface(selector) {}

    double wallSeconds() const override { return emscripten_get_now() / 1000.0; }
    Size drawableSize() const override { return surface.pixelSize(); }
    void present() override { surface.presented(); }
    bool isAssetArriving(const std::string& name) const override { return web::isAssetArriving(name); }
    void showWaiting(bool waiting) override { web::showWaiting(waiting); }

    Vec2 toPixels(double cssX, double cssY) const {
        return Vec2(float(cssX * surface.pixelRatio()), float(cssY * surface.pixelRatio()));
    }

    void refit() {
        surface.fitToPage();
        engine.resize(surface.pixelSize());
    }

    std::string canvas;
    web::Canvas surface;
    EngineFrame engine{*this};
    bool hidden = false;
};

namespace {

WebPlatform::State* current = nullptr;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        PointerPhase phase = PointerPhase::Cancel;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: phase = PointerPhase::Down; break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: phase = PointerPhase::Move; break;
            case EMSCRIPTEN_EVENT_TOUCHEND: phase = PointerPhase::Up; break;
            default: break;
        }
        current->engine.pointer({point.identifier, phase, current->toPixels(point.targetX, point.targetY)});
    }
    // The page cancels what the browser would make of the touch (web_page.js).
    return EM_FALSE;
}

// Where the mouse was last seen while its button was down.
Vec2 lastMousePoint() {
    for (const Pointer& pointer : Runtime::get().getInputDispatcher().getPointers()) {
        if (pointer.id == kMousePointer) return pointer.viewPoint;
    }
    return Vec2();
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    const Vec2 at = current->toPixels(event->targetX, event->targetY);
    switch (type) {
        // The engine frame folds a double-click's second press into the first.
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) current->engine.pointer({kMousePointer, PointerPhase::Down, at});
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: current->engine.pointer({kMousePointer, PointerPhase::Move, at}); break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) current->engine.pointer({kMousePointer, PointerPhase::Up, at});
            break;
        // Leaving the canvas lifts the button where it was last seen.
        default: current->engine.pointer({kMousePointer, PointerPhase::Up, lastMousePoint()}); break;
    }
    return EM_TRUE;
}

// A wheel notch is about 100 pixels or 3 lines; a trackpad pinch comes as a wheel with the
// control key, in small steps, and is taken a little faster. Taken, it neither scrolls nor
// zooms the page.
EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void*) {
    double perNotch = 100.0;
    if (event->deltaMode == DOM_DELTA_LINE) perNotch = 3.0;
    if (event->deltaMode == DOM_DELTA_PAGE) perNotch = 1.0;
    double steps = -event->deltaY / perNotch;
    if (event->mouse.ctrlKey) steps *= 2.0;
    current->engine.wheel(current->toPixels(event->mouse.targetX, event->mouse.targetY), float(steps));
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->repeat) return EM_FALSE;
    const std::string key = event->key;
    if (key == "Escape") {
        current->engine.backKey();
    } else if (key == "+" || key == "=") {
        current->engine.key(KeyCode::Plus);
    } else if (key == "-") {
        current->engine.key(KeyCode::Minus);
    } else if (key == "0") {
        current->engine.key(KeyCode::Zero);
    } else {
        return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool hidden = event->hidden != 0;
    if (hidden == current->hidden) return EM_FALSE;
    current->hidden = hidden;
    if (hidden) {
        current->engine.background();
    } else {
        current->engine.foreground();
    }
    return EM_FALSE;
}

// Keeping the default from happening tells the browser the page will take a new context.
EM_BOOL onContextLost(int, const void*, void*) {
    current->engine.surfaceLost();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    current->surface.makeCurrent();
    current->engine.surfaceRestored();
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    current->refit();
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_back() {
    if (current) current->engine.backKey();
}

EngineFrame& WebPlatform::engineFrame() {
    return state_->engine;
}

bool WebPlatform::pageShowsAds() {
    return web::adsShown();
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
        // Progress that cannot be kept is a warning on the page: the game plays on, and the
        // storage has said why.
        const LogPriority shown = tag == "Settings" ? std::min(priority, LogPriority::Warning) : priority;
        web::consoleLine(int(shown), (tag + ": " + text).c_str());
    };
    services.audio = createWebAudioBackend();
    services.settings = createLocalStorageSettingsBackend(storePrefix);
    return services;
}

void WebPlatform::launch(Application& app) {
    State& s = *state_;
    s.surface.fitToPage();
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
    emscripten_set_wheel_callback(canvas, nullptr, EM_FALSE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, nullptr, EM_FALSE, onContextRestored);
    web::keepTouches(canvas);
    web::installBackEntry();

    s.engine.launch(app, s.surface.pixelSize());
}

bool WebPlatform::refresh() {
    return state_->engine.refresh(state_->wallSeconds());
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
