// Cairo helpers, the PNG encoder and the label font.
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace art {

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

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
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> rgba(std::size_t(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride);
        unsigned char* out = rgba.data() + std::size_t(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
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

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

}  // namespace

// A palette of up to 256 entries by median cut over a histogram of 5-bit colour and, for
// pictures with transparency, 4-bit alpha; and the palette entry of each histogram bin.
struct Quantized {
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;          // one per palette entry
    std::vector<unsigned char> binIndex;  // one per histogram bin
};

constexpr int kChannels = 4;

int binOf(const unsigned char* p, bool withAlpha) {
    if (!withAlpha) return (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
    if (p[3] == 0) return 0;  // every clear pixel is the same
    return (p[0] >> 3) << 14 | (p[1] >> 3) << 9 | (p[2] >> 3) << 4 | (p[3] >> 4);
}

Quantized quantize(const unsigned char* rgba, std::size_t count, bool withAlpha) {
    struct Bin {
        uint32_t n = 0;
        double sum[kChannels] = {0, 0, 0, 0};
    };
    std::vector<Bin> bins(std::size_t(1) << (withAlpha ? 19 : 15));
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = rgba + i * 4;
        Bin& b = bins[std::size_t(binOf(p, withAlpha))];
        ++b.n;
        for (int c = 0; c < kChannels; ++c) b.sum[c] += p[3] == 0 && withAlpha ? 0 : p[c];
    }
    std::vector<int> used;
    for (std::size_t i = 0; i < bins.size(); ++i)
        if (bins[i].n) used.push_back(int(i));
    auto channel = [&](int bin, int c) {
        if (!withAlpha) return c == 0 ? bin >> 10 : c == 1 ? (bin >> 5) & 31 : c == 2 ? bin & 31 : 31;
        return c == 0 ? bin >> 14 : c == 1 ? (bin >> 9) & 31 : c == 2 ? (bin >> 4) & 31 : (bin & 15) * 2;
    };
    struct Box {
        std::size_t begin, end;
    };
    std::vector<Box> boxes{{0, used.size()}};
    const int weights[kChannels] = {3, 4, 2, 5};
    // Split the box whose pixels spread the most until there are 256.
    while (boxes.size() < 256) {
        double bestScore = 0;
        std::size_t best = boxes.size();
        int bestChannel = 0;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const Box& bx = boxes[k];
            if (bx.end - bx.begin < 2) continue;
            uint64_t n = 0;
            int lo[kChannels] = {99, 99, 99, 99}, hi[kChannels] = {0, 0, 0, 0};
            for (std::size_t i = bx.begin; i < bx.end; ++i) {
                n += bins[std::size_t(used[i])].n;
                for (int c = 0; c < kChannels; ++c) {
                    lo[c] = std::min(lo[c], channel(used[i], c));
                    hi[c] = std::max(hi[c], channel(used[i], c));
                }
            }
            for (int c = 0; c < (withAlpha ? 4 : 3); ++c) {
                const double score = double(hi[c] - lo[c]) * weights[c] * std::sqrt(double(n));
                if (score > bestScore) bestScore = score, best = k, bestChannel = c;
            }
        }
        if (best == boxes.size()) break;
        Box bx = boxes[best];
        std::sort(used.begin() + std::ptrdiff_t(bx.begin), used.begin() + std::ptrdiff_t(bx.end), [&](int a, int b) {
            const int ca = channel(a, bestChannel), cb = channel(b, bestChannel);
            return ca != cb ? ca < cb : a < b;
        });
        uint64_t total = 0, half = 0;
        for (std::size_t i = bx.begin; i < bx.end; ++i) total += bins[std::size_t(used[i])].n;
        std::size_t cut = bx.begin + 1;
        for (std::size_t i = bx.begin; i < bx.end - 1; ++i) {
            half += bins[std::size_t(used[i])].n;
            cut = i + 1;
            if (half * 2 >= total) break;
        }
        boxes[best] = {bx.begin, cut};
        boxes.push_back({cut, bx.end});
    }
    Quantized q;
    std::vector<std::array<double, kChannels>> entries;
    for (const Box& bx : boxes) {
        double n = 0, sum[kChannels] = {0, 0, 0, 0};
        for (std::size_t i = bx.begin; i < bx.end; ++i) {
            const Bin& bin = bins[std::size_t(used[i])];
            n += bin.n;
            for (int c = 0; c < kChannels; ++c) sum[c] += bin.sum[c];
        }
        std::array<double, kChannels> e{};
        for (int c = 0; c < kChannels; ++c) e[std::size_t(c)] = std::round(sum[c] / n);
        if (!withAlpha) e[3] = 255;
        entries.push_back(e);
        q.palette.push_back({static_cast<png_byte>(e[0]), static_cast<png_byte>(e[1]), static_cast<png_byte>(e[2])});
        q.alpha.push_back(static_cast<png_byte>(e[3]));
    }
    q.binIndex.assign(bins.size(), 0);
    for (int i : used) {
        const Bin& bin = bins[std::size_t(i)];
        double v[kChannels];
        for (int c = 0; c < kChannels; ++c) v[c] = bin.sum[c] / bin.n;
        double bestD = 1e30;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const auto& e = entries[k];
            // Colour matters in proportion to how much of it shows.
            const double a = withAlpha ? std::max(v[3], e[3]) / 255.0 : 1.0;
            const double d = a * (3 * (v[0] - e[0]) * (v[0] - e[0]) + 4 * (v[1] - e[1]) * (v[1] - e[1]) +
                                  2 * (v[2] - e[2]) * (v[2] - e[2])) +
                             6 * (v[3] - e[3]) * (v[3] - e[3]) * withAlpha;
            if (d < bestD) bestD = d, q.binIndex[std::size_t(i)] = static_cast<unsigned char>(k);
        }
    }
    return q;
}

Bytes encodePng(const unsigned char* rgba, int width, int height, bool opaque, bool palette) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "assetgen: PNG encoding failed\n");
        std::exit(1);
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_compression_level(png, 9);
    const bool indexed = palette;
    Quantized q;
    if (indexed) q = quantize(rgba, std::size_t(width) * height, !opaque);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE : opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_set_PLTE(png, info, q.palette.data(), int(q.palette.size()));
        if (!opaque) png_set_tRNS(png, info, q.alpha.data(), int(q.alpha.size()), nullptr);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    std::vector<unsigned char> row(std::size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = rgba + std::size_t(y) * width * 4;
        if (indexed) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = src + x * 4;
                row[std::size_t(x)] = q.binIndex[std::size_t(binOf(p, !opaque))];
            }
        } else if (opaque) {
            for (int x = 0; x < width; ++x) std::memcpy(&row[std::size_t(x) * 3], src + x * 4, 3);
        } else {
            std::memcpy(row.data(), src, row.size());
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Rgb base, double top, double bottom, double light, double dark) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const Rgb a = lighten(base, light), b = darken(base, dark);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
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

void softShadow(Canvas& canvas, const std::function<void(cairo_t*)>& draw, double dx, double dy,
                double blur, double alpha, Rgb color) {
    const int w = canvas.width(), h = canvas.height();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_translate(m, dx, dy);
    draw(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<float> plane(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) plane[std::size_t(y) * w + x] = data[y * stride + x] / 255.0f;
    const int r = std::max(1, int(std::lround(blur / 2)));
    for (int pass = 0; pass < 3; ++pass) boxBlur(plane, w, h, r);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            data[y * stride + x] = static_cast<unsigned char>(
                std::lround(std::clamp(plane[std::size_t(y) * w + x] * float(alpha), 0.0f, 1.0f) * 255));
    cairo_surface_mark_dirty(mask);
    setColor(canvas.cr(), color);
    cairo_mask_surface(canvas.cr(), mask, 0, 0);
    cairo_surface_destroy(mask);
}

namespace {

std::string gFontFile;

// Each thread opens its own FreeType face, so pictures can be drawn side by side.
struct ThreadFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    ThreadFont() {
        if (FT_Init_FreeType(&library) != 0 ||
            FT_New_Face(library, gFontFile.c_str(), 0, &face) != 0) {
            std::fprintf(stderr, "assetgen: cannot open font %s\n", gFontFile.c_str());
            std::exit(1);
        }
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    }
    ~ThreadFont() {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};

void selectFont(cairo_t* cr, double size) {
    thread_local ThreadFont font;
    cairo_set_font_face(cr, font.cairoFace);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

void setFontFile(const std::string& path) { gFontFile = path; }

double textWidth(cairo_t* cr, const std::string& text, double size) {
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

void textPath(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
    selectFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centre on the ink horizontally and on the capital height vertically.
    const double capHeight = 0.69 * size;
    cairo_move_to(cr, cx - (e.x_bearing + e.width / 2), cy + capHeight / 2);
    cairo_text_path(cr, text.c_str());
}

double fitSize(cairo_t* cr, const std::string& text, double maxSize, double maxWidth) {
    const double w = textWidth(cr, text, maxSize);
    return w <= maxWidth ? maxSize : maxSize * maxWidth / w;
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           Rgb edge, double edgeWidth) {
    if (edgeWidth <= 0) edgeWidth = std::max(2.0, size * 0.16);
    cairo_save(cr);
    // Drop shadow, then the outline, then the face with a light top.
    textPath(cr, text, cx, cy + size * 0.07, size);
    cairo_set_line_width(cr, edgeWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::ink, 0.35);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    textPath(cr, text, cx, cy, size);
    setColor(cr, edge);
    cairo_stroke_preserve(cr);
    fillShaded(cr, fill, cy - size * 0.4, cy + size * 0.4, 0.25, 0.12);
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace art
