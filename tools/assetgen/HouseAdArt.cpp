// Quilmore's own ads, shown where a phone would show bought ones: the top banner, the
// rectangle banner, the icon ad and the more-games page, plus the game's icon for the web
// app. They share the game's look and its title wordmark.
#include "Fonts.h"
#include "Producers.h"
#include "house/HouseAdArt.h"

#include <cmath>
#include <cstring>
#include <map>

namespace art {
namespace {

constexpr double kLine = 3.0;


// Paints a picture of our own (PNG bytes) into the box, stretched to fit it.
void paintPicture(cairo_t* cr, const Bytes& png, double x, double y, double w, double h) {
    struct Reader {
        const Bytes* bytes;
        std::size_t at = 0;
    } reader{&png};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes->data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(read, &reader);
    const int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
    if (iw > 0 && ih > 0) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w / iw, h / ih);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_surface_destroy(image);
}

// The title wordmark, at its own proportions, centred on (cx, cy) and w wide.
void wordmark(cairo_t* cr, double cx, double cy, double w) {
    const double h = w * 210 / 560;
    paintPicture(cr, uiPictures().at("mainsceneTitle.png")(), cx - w / 2, cy - h / 2, w, h);
}

// A pill button with a word on it.
void pill(Canvas& c, double x, double y, double w, double h, const std::string& text, Rgb fill) {
    cairo_t* cr = c.cr();
    softShadow(c, [&](cairo_t* m) { roundedRect(m, x, y, w, h, h / 2); }, 0, h * 0.08, h * 0.12, 0.35);
    roundedRect(cr, x, y, w, h, h / 2);
    fillShaded(cr, fill, y, y + h);
    stroke(cr, kLine);
    roundedRect(cr, x + h * 0.3, y + h * 0.1, w - h * 0.6, h * 0.34, h * 0.17);
    setColor(cr, pal::white, 0.3);
    cairo_fill(cr);
    label(cr, text, x + w / 2, y + h / 2 - 1, fitSize(cr, text, h * 0.5, w - h * 0.8), pal::white);
}

// A small landscape in a frame: sky, sun, hill and a flower that the second copy lacks.
void miniPicture(cairo_t* cr, double x, double y, double w, double h, bool withFlower) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, h * 0.12);
    cairo_clip_preserve(cr);
    fillShaded(cr, pal::sky, y, y + h, 0.35, 0.0);
    cairo_new_path(cr);
    circlePath(cr, x + w * 0.22, y + h * 0.3, h * 0.14);
    setColor(cr, pal::gold);
    cairo_fill(cr);
    cairo_move_to(cr, x - 2, y + h);
    cairo_curve_to(cr, x + w * 0.25, y + h * 0.45, x + w * 0.65, y + h * 0.5, x + w + 2, y + h * 0.72);
    cairo_line_to(cr, x + w + 2, y + h);
    cairo_close_path(cr);
    fillShaded(cr, pal::leaf, y + h * 0.5, y + h, 0.15, 0.15);
    cairo_new_path(cr);
    if (withFlower) {
        const double fx = x + w * 0.7, fy = y + h * 0.58, r = h * 0.07;
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            circlePath(cr, fx + r * std::cos(a), fy + r * std::sin(a), r * 0.75);
        }
        setColor(cr, pal::rose);
        cairo_fill(cr);
        circlePath(cr, fx, fy, r * 0.6);
        setColor(cr, pal::lemon);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    roundedRect(cr, x, y, w, h, h * 0.12);
    stroke(cr, std::max(2.0, h * 0.04));
}

// A magnifier with its lens centred on (cx, cy).
void magnifier(cairo_t* cr, double cx, double cy, double r) {
    const double a = M_PI / 4;
    cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    cairo_line_to(cr, cx + r * 2.0 * std::cos(a), cy + r * 2.0 * std::sin(a));
    stroke(cr, r * 0.5, pal::outline);
    cairo_move_to(cr, cx + r * 1.1 * std::cos(a), cy + r * 1.1 * std::sin(a));
    cairo_line_to(cr, cx + r * 1.9 * std::cos(a), cy + r * 1.9 * std::sin(a));
    stroke(cr, r * 0.3, pal::brown);
    circlePath(cr, cx, cy, r);
    setColor(cr, pal::white, 0.35);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.42);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, r * 0.24);
    setColor(cr, pal::gold);
    cairo_stroke(cr);
}

// The game's icon, drawn in a box of 512 units at the given scale: two copies of a picture,
// the difference circled, a magnifier over them. A full icon fills its square (as an app
// icon is masked by the system); otherwise it has rounded corners.
void iconArt(cairo_t* cr, double size, bool full) {
    cairo_save(cr);
    cairo_scale(cr, size / 512, size / 512);
    if (full) cairo_rectangle(cr, 0, 0, 512, 512);
    else roundedRect(cr, 8, 8, 496, 496, 110);
    fillShaded(cr, pal::orange, 0, 512, 0.25, 0.2);
    if (!full) stroke(cr, 10);
    cairo_new_path(cr);
    // The content keeps inside the central circle a system mask leaves whole.
    roundedRect(cr, 112, 96, 288, 320, 36);
    fillShaded(cr, pal::cream, 96, 416, 0.4, 0.06);
    stroke(cr, 8);
    miniPicture(cr, 136, 120, 240, 128, true);
    miniPicture(cr, 136, 264, 240, 128, false);
    circlePath(cr, 136 + 240 * 0.7, 120 + 128 * 0.58, 30);
    cairo_set_line_width(cr, 10);
    setColor(cr, pal::red);
    cairo_stroke(cr);
    magnifier(cr, 310, 330, 52);
    cairo_restore(cr);
}

Bytes icon(int size, bool full) {
    Canvas c(size, size);
    iconArt(c.cr(), size, full);
    return c.png(full, !full);
}

// A wide strip: the icon, the wordmark and its line, and a play button.
Bytes banner() {
    const int w = house::kBannerWidth, h = house::kBannerHeight;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    fillShaded(cr, pal::berry, 0, h, 0.25, 0.2);
    cairo_new_path(cr);
    diagonalStripes(cr, w, h, 48, 18, pal::coral, 0.35);
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    stroke(cr, 4, pal::gold);
    cairo_save(cr);
    cairo_translate(cr, 12, 8);
    iconArt(cr, h - 16, false);
    cairo_restore(cr);
    wordmark(cr, 270, h / 2.0, 240);
    const std::string line = "Spot the seven differences!";
    label(cr, line, 700, h / 2.0, fitSize(cr, line, 40, 440), pal::cream, pal::outline, 6);
    pill(c, w - 290, 16, 270, h - 32, "Play free", pal::green);
    return c.png(true, true);
}

// A panel: the wordmark, the two copies with their difference circled, a line and a button.
Bytes rectangleBanner() {
    const int w = house::kRectangleWidth, h = house::kRectangleHeight;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 6, w - 12, h - 12, 40);
    fillShaded(cr, pal::apricot, 6, h - 6, 0.2, 0.15);
    stroke(cr, kLine + 1);
    roundedRect(cr, 22, 22, w - 44, h - 44, 28);
    fillShaded(cr, pal::cream, 22, h - 22, 0.5, 0.06);
    stroke(cr, 2.5, darken(pal::apricot, 0.35));
    wordmark(cr, w / 2.0, 92, 330);
    miniPicture(cr, 60, 170, 230, 150, true);
    miniPicture(cr, 310, 170, 230, 150, false);
    circlePath(cr, 310 + 230 * 0.7, 170 + 150 * 0.58, 30);
    cairo_set_line_width(cr, 7);
    setColor(cr, pal::red);
    cairo_stroke(cr);
    const std::string line = "50 pictures, 7 differences each";
    label(cr, line, w / 2.0, 360, fitSize(cr, line, 32, w - 110), pal::berry, pal::outline, 5);
    pill(c, w / 2.0 - 150, 392, 300, 76, "Play now", pal::green);
    return c.png(false, true);
}

// One game of the page: an icon, its name, a line and a button.
void gameCard(Canvas& c, double y, const std::string& name, const std::string& line, Rgb band,
              const std::function<void(cairo_t*, double, double, double)>& art) {
    cairo_t* cr = c.cr();
    const double x = 54, w = 660, h = 220;
    softShadow(c, [&](cairo_t* m) { roundedRect(m, x, y, w, h, 30); }, 0, 6, 12, 0.35);
    roundedRect(cr, x, y, w, h, 30);
    fillShaded(cr, band, y, y + h, 0.2, 0.15);
    stroke(cr, kLine + 1);
    roundedRect(cr, x + 12, y + 12, w - 24, h - 24, 22);
    fillShaded(cr, pal::cream, y + 12, y + h - 12, 0.5, 0.06);
    stroke(cr, 2.5, darken(band, 0.35));
    art(cr, x + 28, y + 30, 160);
    label(cr, name, x + 440, y + 62, fitSize(cr, name, 44, 420), band, pal::outline, 6);
    label(cr, line, x + 440, y + 112, fitSize(cr, line, 26, 420), pal::brown, pal::cream, 3);
    pill(c, x + 330, y + 140, 220, 64, "Get", pal::green);
}

// The night version of the icon: the same copies under a dark sky with a moon.
void nightIcon(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    iconArt(cr, s, false);
    roundedRect(cr, s * 8 / 512, s * 8 / 512, s * 496 / 512, s * 496 / 512, s * 110 / 512);
    setColor(cr, hex(0x1B2350), 0.55);
    cairo_fill(cr);
    circlePath(cr, s * 0.78, s * 0.2, s * 0.1);
    setColor(cr, pal::lemon);
    cairo_fill(cr);
    circlePath(cr, s * 0.82, s * 0.17, s * 0.09);
    setColor(cr, hex(0x2A3370));
    cairo_fill(cr);
    cairo_restore(cr);
}

// A clock face over the icon, for the race against time.
void rushIcon(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    iconArt(cr, s, false);
    const double cx = s * 0.74, cy = s * 0.26, r = s * 0.2;
    circlePath(cr, cx, cy, r);
    fillShaded(cr, pal::cream, cy - r, cy + r, 0.4, 0.05);
    cairo_set_line_width(cr, s * 0.04);
    setColor(cr, pal::outline);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.7);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.2);
    stroke(cr, s * 0.035, pal::berry);
    cairo_restore(cr);
}

// A full page of our games, with its close button in the top right corner.
Bytes moreGames() {
    const int w = house::kMoreGamesWidth, h = house::kMoreGamesHeight;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    fillShaded(cr, pal::peach, 0, h, 0.4, 0.1);
    cairo_new_path(cr);
    for (int i = 0; i < 30; ++i) {  // confetti
        const double x = std::fmod(i * 197.0, w), y = std::fmod(i * 131.0, h);
        const Rgb cols[] = {pal::gold, pal::coral, pal::rose, pal::lemon, pal::mint};
        circlePath(cr, x, y, 4 + i % 4);
        setColor(cr, cols[i % 5], 0.6);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, w, 136);
    fillShaded(cr, pal::plum, 0, 136, 0.25, 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 136);
    cairo_line_to(cr, w, 136);
    stroke(cr, 5);
    label(cr, "More Games", w / 2.0, 68, 64, pal::cream);

    const double cx = house::kCloseX, cy = house::kCloseY, r = house::kCloseRadius;
    softShadow(c, [&](cairo_t* m) { circlePath(m, cx, cy, r); }, 0, 4, 8, 0.4);
    circlePath(cr, cx, cy, r);
    fillShaded(cr, pal::red, cy - r, cy + r);
    stroke(cr, kLine + 1);
    for (int pass = 0; pass < 2; ++pass) {
        const double s = r * 0.42;
        cairo_move_to(cr, cx - s, cy - s);
        cairo_line_to(cr, cx + s, cy + s);
        cairo_move_to(cr, cx + s, cy - s);
        cairo_line_to(cr, cx - s, cy + s);
        stroke(cr, pass ? r * 0.2 : r * 0.36, pass ? pal::white : pal::outline);
    }

    auto plain = [](cairo_t* k, double x, double y, double s) {
        cairo_save(k);
        cairo_translate(k, x, y);
        iconArt(k, s, false);
        cairo_restore(k);
    };
    gameCard(c, 186, "Quilmore", "Fifty pictures to explore", pal::orange, plain);
    gameCard(c, 446, "Quilmore Nights", "Find them by torchlight", pal::blue, nightIcon);
    gameCard(c, 706, "Quilmore Rush", "Beat the clock, round by round", pal::teal, rushIcon);
    wordmark(cr, w / 2.0, 976, 220);
    return c.png(true, true);
}

}  // namespace

Bytes desktopIcon(int size) { return icon(size, false); }

const Catalogue& houseAdPictures() {
    static const Catalogue table = {
        {house::kBannerPicture, banner},
        {house::kRectanglePicture, rectangleBanner},
        {house::kIconPicture, [] { return icon(house::kIconSize, false); }},
        {house::kMoreGamesPicture, moreGames},
        {house::kWebIcon192, [] { return icon(192, true); }},
        {house::kWebIcon512, [] { return icon(512, true); }},
    };
    return table;
}

}  // namespace art
