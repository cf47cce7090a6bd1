// Canvas sizing and the WebGL context of the browser platform.
#include "platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/render/Gles2Renderer.h"
#include "platform/web/WebPage.h"

namespace engine::web {

namespace {

// The page's renderer is always the one the platform made: OpenGL ES 2 over WebGL.
Gles2Renderer* pageRenderer() {
    return static_cast<Gles2Renderer*>(Runtime::get().getRenderer());
}

}  // namespace

void Canvas::fitToPage() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    width_ = std::max(1, int(std::lround(cssWidth * ratio)));
    height_ = std::max(1, int(std::lround(cssHeight * ratio)));
    ratio_ = cssWidth > 0.0 ? double(width_) / cssWidth : ratio;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
    // Sizing the canvas, even to its size, clears it: the next frame is drawn whole.
    if (Gles2Renderer* renderer = pageRenderer()) renderer->setSurfaceAge(0);
}

bool Canvas::createContext(const SurfaceAttributes& attributes) {
    EmscriptenWebGLContextAttributes wanted;
    emscripten_webgl_init_context_attributes(&wanted);
    wanted.majorVersion = 1;
    wanted.minorVersion = 0;
    wanted.alpha = attributes.alphaBits > 0;
    wanted.depth = attributes.depthBits > 0;
    wanted.stencil = attributes.stencilBits > 0;
    wanted.antialias = attributes.multisamplingCount > 0;
    wanted.premultipliedAlpha = true;
    // The canvas keeps its pixels between frames, so each frame draws only what changed.
    wanted.preserveDrawingBuffer = true;
    // The renderer uses no extension: enabling them all one by one costs the first frame.
    wanted.enableExtensionsByDefault = false;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &wanted);
    if (context_ <= 0) {
        log(LogPriority::Error, "WebPlatform", "this browser cannot draw with WebGL");
        context_ = 0;
        cannotDraw();
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    return true;
}

void Canvas::makeCurrent() {
    if (context_) emscripten_webgl_make_context_current(context_);
}

void Canvas::presented() {
    if (Gles2Renderer* renderer = pageRenderer()) renderer->setSurfaceAge(1);
    // Told even without WebGL, so the page goes on fetching what the game needs.
    if (!drawnOnce_) {
        drawnOnce_ = true;
        frameDrawn();
    }
}

}  // namespace engine::web
