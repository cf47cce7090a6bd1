// Cairo helpers: colours, the canvas and its PNG bytes, rounded shapes, shading and shadows.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

// Blends each channel linearly: t = 0 gives a, t = 1 gives b. Nothing clamps t, so a value outside
// 0 to 1 runs past the end colours. lighten and darken rest on this.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The member order in the class matters: surface_ is declared before cr_, so it is already built
// when cairo_create takes it. Round joins and caps become the default for strokes on this context.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Bytes Canvas::png(bool opaque, bool palette) const {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgba(std::size_t(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        // Rows lie stride bytes apart, which need not equal width * 4. Each pixel is a native
        // 32-bit word with alpha in the top byte, so the shifts work in either byte order.
        const auto* row = reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride);
        unsigned char* out = rgba.data() + std::size_t(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Dividing by alpha undoes the premultiplying, and a / 2 rounds to nearest: a stored
            // red of 64 at alpha 128 becomes (16320 + 64) / 128 = 128. Full alpha needs no change,
            // and zero must stay out of the division.
            if (a != 0 && a != 255) {  // cairo stores premultiplied colour
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                r = g = b = 0;
            }
            out[x * 4 + 0] = static_cast<unsigned char>(r);
            out[x * 4 + 1] = static_cast<unsigned char>(g);
            out[x * 4 + 2] = static_cast<unsigned char>(b);
            out[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    return encodePng(rgba.data(), width_, height_, opaque, palette);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that opposite corners cannot overlap: a 100 x 20
    // box asked for 30 gets 10, which makes a pill.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
    // straight sides come from cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Even steps are tips and odd ones notches; five points give ten corners, 36 degrees
        // apart.
        const double r = i % 2 ? inner : outer, a = turn + M_PI * i / points;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Rgb base, double top, double bottom, double light, double dark) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgb a = lighten(base, light), b = darken(base, dark);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    // The path survives so a caller can outline the same shape afterwards. The context holds its
    // own reference to the gradient, so it can be released here.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void diagonalStripes(cairo_t* cr, double w, double h, double pitch, double width, Rgb color, double alpha) {
    // Each stripe leans right by half the height, so starting at -40 covers the top left corner
    // for heights up to 80. The pitch must be above zero or the loop never ends.
    for (double x = -40; x < w + 32; x += pitch) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + width, h);
        cairo_line_to(cr, x + width + h * 0.5, 0);
        cairo_line_to(cr, x + h * 0.5, 0);
        cairo_close_path(cr);
    }
    setColor(cr, color, alpha);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, double width, Rgb color, double alpha) {
    setColor(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

namespace {

// One horizontal and one vertical box pass over an alpha plane.
void boxBlur(std::vector<float>& a, int w, int h, int r) {
    std::vector<float> tmp(a.size());
    const float k = 1.0f / float(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float sum = 0;
        const float* row = &a[std::size_t(y) * w];
        // The running sum starts centred on the first pixel, with edge values repeated beyond the
        // border. Each step adds the entering sample and drops the leaving one, so the cost per
        // pixel does not grow with r. With r = 1, the row 0, 3, 0 becomes 1, 1, 1.
        for (int x = -r; x <= r; ++x) sum += row[std::clamp(x, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            tmp[std::size_t(y) * w + x] = sum * k;
            sum += row[std::min(x + r + 1, w - 1)] - row[std::max(x - r, 0)];
        }
    }
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y) sum += tmp[std::size_t(std::clamp(y, 0, h - 1)) * w + x];
        for (int y = 0; y < h; ++y) {
            a[std::size_t(y) * w + x] = sum * k;
            sum += tmp[std::size_t(std::min(y + r + 1, h - 1)) * w + x] -
                   tmp[std::size_t(std::max(y - r, 0)) * w + x];
        }
    }
}

}  // namespace

// Draws the shape into an alpha mask the size of the canvas, blurs that, scales it by alpha and
// paints the colour through it. Call it before drawing the shape itself, or the shadow lands on
// top.
void softShadow(Canvas& canvas, const std::function<void(cairo_t*)>& draw, double dx, double dy,
                double blur, double alpha, Rgb color) {
    const int w = canvas.width(), h = canvas.height();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_translate(m, dx, dy);
    draw(m);
    // Set after draw() so the mask is filled solid whatever source draw() chose; only the path it
    // leaves behind counts here.
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<float> plane(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) plane[std::size_t(y) * w + x] = data[y * stride + x] / 255.0f;
    // Three box passes come close to a Gaussian blur. A blur of 8 gives r = 4, a window of 9
    // pixels; the radius is at least 1.
    const int r = std::max(1, int(std::lround(blur / 2)));
    for (int pass = 0; pass < 3; ++pass) boxBlur(plane, w, h, r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[y * stride + x] = static_cast<unsigned char>(
                std::lround(std::clamp(plane[std::size_t(y) * w + x] * float(alpha), 0.0f, 1.0f) * 255));
    // Cairo must be told that the pixels were changed behind its back before it uses the mask
    // again.
    cairo_surface_mark_dirty(mask);
    // Opacity is already in the mask, so the colour goes in at full alpha.
    setColor(canvas.cr(), color);
    cairo_mask_surface(canvas.cr(), mask, 0, 0);
    cairo_surface_destroy(mask);
}

}  // namespace art
