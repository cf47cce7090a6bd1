// The pictures of today's puzzle in the house style: the main menu's calendar button, the
// screen's title banner, the result panel with its captions and the share button.
#include "Canvas.h"
#include "Fonts.h"
#include "Producers.h"
#include "level/DailyPictures.h"

namespace art {
namespace {

constexpr double kLine = 3.0;

void floating(Canvas& c, double x, double y, double w, double h, double r, Rgb fill) {
    cairo_t* cr = c.cr();
    softShadow(c, [&](cairo_t* m) { roundedRect(m, x, y, w, h, r); }, 0, 3.6, 6, 0.35);
    roundedRect(cr, x, y, w, h, r);
    fillShaded(cr, fill, y, y + h);
    stroke(cr, kLine);
    roundedRect(cr, x + r * 0.4, y + 4, w - r * 0.8, h * 0.38, h * 0.19);
    setColor(cr, pal::white, 0.35);
    cairo_fill(cr);
}

// A little calendar page with a star on it, size high about (cx, cy).
void calendar(cairo_t* cr, double cx, double cy, double s) {
    const double w = s * 0.9, h = s, x = cx - w / 2, y = cy - h / 2;
    roundedRect(cr, x, y, w, h, s * 0.14);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    stroke(cr, 2.5);
    roundedRect(cr, x, y, w, h * 0.3, s * 0.12);
    setColor(cr, pal::red);
    cairo_fill_preserve(cr);
    stroke(cr, 2.5);
    for (double rx : {x + w * 0.3, x + w * 0.7}) {
        cairo_move_to(cr, rx, y - s * 0.08);
        cairo_line_to(cr, rx, y + h * 0.12);
        stroke(cr, 4);
    }
    starPath(cr, cx, cy + h * 0.16, s * 0.27, s * 0.12);
    fillShaded(cr, pal::gold, cy, cy + h * 0.4);
    stroke(cr, 2);
}

Bytes dailyButton() {
    const int w = 250, h = 96;
    Canvas c(w, h);
    floating(c, 7, 5, w - 14, h - 14, (h - 14) / 2.0, pal::teal);
    calendar(c.cr(), 48, h / 2.0 - 1, 44);
    const std::string text = "Daily Puzzle";
    label(c.cr(), text, 154, h / 2.0 - 2, fitSize(c.cr(), text, 28, 138), pal::white);
    return c.png(false, true);
}

Bytes dailyTitle() {
    const int w = 520, h = 120;
    Canvas c(w, h);
    floating(c, 20, 10, w - 40, h - 26, 26, pal::gold);
    calendar(c.cr(), 78, h / 2.0 - 4, 60);
    const std::string text = "Today's Puzzle";
    label(c.cr(), text, 290, h / 2.0 - 4, fitSize(c.cr(), text, 50, 340), pal::white);
    return c.png(false, true);
}

// A cream panel; the captions sit above where the screens write the two numbers.
Bytes dailyPanel() {
    const int w = 560, h = 300;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    softShadow(c, [&](cairo_t* m) { roundedRect(m, 10, 10, w - 20, h - 20, 34); }, 0, 8, 14, 0.45);
    roundedRect(cr, 10, 10, w - 20, h - 20, 34);
    fillShaded(cr, pal::apricot, 10, h - 10, 0.2, 0.15);
    stroke(cr, kLine + 1);
    roundedRect(cr, 24, 24, w - 48, h - 48, 24);
    fillShaded(cr, pal::cream, 24, h - 24, 0.5, 0.06);
    stroke(cr, 2.5, darken(pal::apricot, 0.35));
    label(cr, "Streak", w * 0.28, 200, 34, pal::orange);
    label(cr, "Best", w * 0.72, 200, 34, pal::plum);
    cairo_move_to(cr, w / 2.0, 60);
    cairo_line_to(cr, w / 2.0, 250);
    stroke(cr, 2.5, darken(pal::apricot, 0.35));
    return c.png(false, true);
}

// A slim strip for the won level's panel: the captions under where the two numbers go.
Bytes dailyStrip() {
    const int w = 440, h = 110;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 6, 6, w - 12, h - 12, 22);
    fillShaded(cr, pal::cream, 6, h - 6, 0.5, 0.06);
    stroke(cr, 2.5, darken(pal::apricot, 0.35));
    label(cr, "Streak", w * 0.27, 84, 24, pal::orange);
    label(cr, "Best", w * 0.73, 84, 24, pal::plum);
    cairo_move_to(cr, w / 2.0, 18);
    cairo_line_to(cr, w / 2.0, h - 18);
    stroke(cr, 2.5, darken(pal::apricot, 0.35));
    return c.png(false, true);
}

Bytes shareButton() {
    const int w = 210, h = 84;
    Canvas c(w, h);
    floating(c, 7, 5, w - 14, h - 14, (h - 14) / 2.0, pal::blue);
    label(c.cr(), "Share", w / 2.0, h / 2.0 - 2, fitSize(c.cr(), "Share", 35, w - 44), pal::white);
    return c.png(false, true);
}

}  // namespace

const Catalogue& dailyPictures() {
    static const Catalogue table = {
        {kDailyButtonPicture, dailyButton},
        {kDailyTitlePicture, dailyTitle},
        {kDailyPanelPicture, dailyPanel},
        {kDailyShareButtonPicture, shareButton},
        {kDailyStripPicture, dailyStrip},
    };
    return table;
}

}  // namespace art
