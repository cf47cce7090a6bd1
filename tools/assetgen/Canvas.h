// Drawing helpers shared by every picture: colours of the house palette, a cairo canvas
// that encodes itself as PNG, and rounded shapes with soft shading and shadows.
#pragma once

#include "PngEncoder.h"

#include <cairo.h>

#include <cmath>
#include <functional>
#include <vector>

namespace art {

struct Rgb {
    double r, g, b;
};

constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
inline Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// The warm palette every picture draws from.
namespace pal {
constexpr Rgb cream = hex(0xFFF4E0);
constexpr Rgb peach = hex(0xFFD6A5);
constexpr Rgb apricot = hex(0xFDB36B);
constexpr Rgb orange = hex(0xF58E4B);
constexpr Rgb coral = hex(0xEF6F5E);
constexpr Rgb berry = hex(0xD1495B);
constexpr Rgb plum = hex(0x8E3B5E);
constexpr Rgb brown = hex(0x8A5A3B);
constexpr Rgb outline = hex(0x4A2C2A);
constexpr Rgb gold = hex(0xFFC94A);
constexpr Rgb lemon = hex(0xFFE680);
constexpr Rgb leaf = hex(0x7CB356);
constexpr Rgb moss = hex(0x4F8A3C);
constexpr Rgb mint = hex(0x9ED9B5);
constexpr Rgb teal = hex(0x2E9E8F);
constexpr Rgb sky = hex(0x9ED3EA);
constexpr Rgb blue = hex(0x5B8DD6);
constexpr Rgb lavender = hex(0xB9A3DB);
constexpr Rgb rose = hex(0xF6A9BC);
constexpr Rgb white = hex(0xFFFFFF);
constexpr Rgb ink = hex(0x2B1B1A);
constexpr Rgb red = hex(0xE2463F);
constexpr Rgb green = hex(0x5DBB4A);
}  // namespace pal

// An ARGB32 cairo surface with its context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // PNG bytes; an opaque picture is stored without its alpha channel, or with a palette.
    Bytes png(bool opaque = false, bool palette = false) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds a circle to the current path.
void circlePath(cairo_t* cr, double cx, double cy, double r);
// Adds a star of the given points around (cx, cy) to the current path: its tips on the outer
// radius, the first at angle turn (straight up unless told), its notches on the inner radius.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double turn = -M_PI / 2);

// Fills the current path with a soft top-to-bottom shading of base over [top, bottom],
// keeping the path.
void fillShaded(cairo_t* cr, Rgb base, double top, double bottom, double light = 0.22,
                double dark = 0.14);
// Adds soft diagonal stripes, pitch apart and width wide, across a w x h strip at the origin
// to the current path, and fills the path with the colour.
void diagonalStripes(cairo_t* cr, double w, double h, double pitch, double width, Rgb color, double alpha);
// Strokes the current path with round joins and clears it.
void stroke(cairo_t* cr, double width, Rgb color = pal::outline, double alpha = 1.0);

// Paints a blurred shadow of the shape that draw() adds to the path, offset by (dx, dy).
void softShadow(Canvas& canvas, const std::function<void(cairo_t*)>& draw, double dx, double dy,
                double blur, double alpha, Rgb color = pal::ink);

}  // namespace art
