// The page's canvas: its size in device pixels (the page lays it out, the ratio is capped),
// its WebGL 1 context and the drawing of each frame.
#pragma once

#include <string>

#include <emscripten/html5.h>

#include "engine/Math.h"
#include "engine/Runtime.h"

namespace engine::web {

class Canvas {
public:
    // A phone's full pixel ratio costs more fill than it shows; 2 keeps text sharp.
    static constexpr double kMaxPixelRatio = 2.0;

    explicit Canvas(std::string selector) : selector_(std::move(selector)) {}

    // Matches the drawing buffer to the canvas's laid-out size at the capped pixel ratio.
    void fitToPage();
    Size pixelSize() const { return Size(float(width_), float(height_)); }
    // Device pixels per CSS pixel as drawn (after the cap and rounding).
    double pixelRatio() const { return ratio_; }

    // WebGL 1 with the attributes the application asked for, made current. False (logged)
    // when the browser has none.
    bool createContext(const SurfaceAttributes& attributes);
    // The restored context is the one drawn into again.
    void makeCurrent();
    // After each drawn frame: the page hears of the first one.
    void presented();

private:
    std::string selector_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1.0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool drawnOnce_ = false;
};

}  // namespace engine::web
