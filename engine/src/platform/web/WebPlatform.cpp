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
#include "engine/render/Gles2Renderer.h"
#include "platform/web/WebAssets.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebPage.h"
#include "store/local/LocalStorageSettingsBackend.h"

namespace engine {

namespace {

// The mouse is a pointer of its own; touches carry the browser's identifiers.
constexpr long long kMousePointer = -1;

std::unique_ptr<Renderer> makeRenderer(std::string* error) {
    std::unique_ptr<Gles2Renderer> renderer = Gles2Renderer::create(error);
    if (renderer) renderer->setSurfaceAge(1);  // the canvas keeps what was drawn, once something is
    return renderer;
}

}  // namespace

struct WebPlatform::Page {
    explicit Page(const char* selector) : canvas(selector), surface(selector) {}

    Vec2 toPixels(double cssX, double cssY) const {
        return Vec2(float(cssX * surface.pixelRatio()), float(cssY * surface.pixelRatio()));
    }

    std::string canvas;
    web::Canvas surface;
    bool hidden = false;
};

double WebPlatform::wallSeconds() const {
    return emscripten_get_now() / 1000.0;
}

Size WebPlatform::drawableSize() const {
    return page_->surface.pixelSize();
}

void WebPlatform::present() {
    page_->surface.presented();
}

bool WebPlatform::isAssetArriving(const std::string& name) const {
    return web::isAssetArriving(name);
}

void WebPlatform::showWaiting(bool waiting) {
    web::showWaiting(waiting);
}

namespace {

WebPlatform* current = nullptr;

EngineFrame& engine() {
    return current->engineFrame();
}

WebPlatform::Page& page() {
    return current->page();
}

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
        engine().pointer({point.identifier, phase, page().toPixels(point.targetX, point.targetY)});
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
    const Vec2 at = page().toPixels(event->targetX, event->targetY);
    switch (type) {
        // The engine frame folds a double-click's second press into the first.
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) engine().pointer({kMousePointer, PointerPhase::Down, at});
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: engine().pointer({kMousePointer, PointerPhase::Move, at}); break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) engine().pointer({kMousePointer, PointerPhase::Up, at});
            break;
        // Leaving the canvas lifts the button where it was last seen.
        default: engine().pointer({kMousePointer, PointerPhase::Up, lastMousePoint()}); break;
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
    engine().wheel(page().toPixels(event->mouse.targetX, event->mouse.targetY), float(steps));
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (event->repeat) return EM_FALSE;
    const std::string key = event->key;
    if (key == "Escape") {
        engine().backKey();
    } else if (key == "+" || key == "=") {
        engine().key(KeyCode::Plus);
    } else if (key == "-") {
        engine().key(KeyCode::Minus);
    } else if (key == "0") {
        engine().key(KeyCode::Zero);
    } else {
        return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    const bool hidden = event->hidden != 0;
    if (hidden == page().hidden) return EM_FALSE;
    page().hidden = hidden;
    if (hidden) {
        engine().background();
    } else {
        engine().foreground();
    }
    return EM_FALSE;
}

// Keeping the default from happening tells the browser the page will take a new context.
EM_BOOL onContextLost(int, const void*, void*) {
    engine().surfaceLost();
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void*) {
    page().surface.makeCurrent();
    engine().surfaceCreated(makeRenderer);
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    page().surface.fitToPage();
    engine().resize(page().surface.pixelSize());
    return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_back() {
    if (current) engine().backKey();
}

bool WebPlatform::pageShowsAds() {
    return web::adsShown();
}

WebPlatform::WebPlatform(const char* canvasSelector) : page_(std::make_unique<Page>(canvasSelector)) {
    current = this;
}

WebPlatform::~WebPlatform() {
    current = nullptr;
}

PlatformServices WebPlatform::services(const char* storePrefix) const {
    PlatformServices services;
    services.assets = web::createPageAssetOpener();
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
    Page& s = *page_;
    s.surface.fitToPage();
    app.initSurfaceAttributes();
    if (s.surface.createContext(View::getSurfaceAttributes())) {
        std::string error;
        if (!engine_.surfaceCreated(makeRenderer, &error)) {
            log(LogPriority::Error, "WebPlatform", "cannot draw: " + error);
            web::cannotDraw();
        }
    }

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

    engine_.launch(app, s.surface.pixelSize());
}

bool WebPlatform::refresh() {
    return engine_.refresh(wallSeconds());
}

void runFrameLoop(std::function<bool()> iteration) {
    static std::function<bool()> loop;
    loop = std::move(iteration);
    // The first frame is drawn at once, not at the next display refresh: the browser shows it
    // with the next one either way.
    if (!loop()) {
        web::gameEnded();
        emscripten_exit_with_live_runtime();
    }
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
