// The interface pictures: backgrounds, titles, panels, buttons, bars, icons, markers and
// the night shade. One style throughout: flat warm shapes, a dark outline, a soft top-lit
// shading, rounded corners and a soft shadow under everything that floats.
//
// Index: [Shapes] [Buttons and panels] [Backgrounds and titles] [Small icons]
//        [The table of every interface picture]
#include "AssetList.h"
#include "Fonts.h"
#include "LevelArt.h"
#include "Producers.h"
#include "level/Chapters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>

namespace art {
namespace {

constexpr double kLine = 3.0;  // outline width of interface shapes
constexpr int kPauseSize = 96;  // the pause button's and the hint bulb's width

// [Shapes] ----------------------------------------------------------------------------

void heartPath(cairo_t* cr, double cx, double cy, double w, double h) {
    // The path starts at the lower tip, climbs the left side, rounds the left lobe to the dip at
    // 0.2 h below the top, and comes back mirrored. At the widest point, 0.18 h above the middle,
    // the control points on both sides share the same x, which keeps the outline smooth there.
    // Some control points lie above the top, but the curve itself stays inside the w by h box.
    const double top = cy - h * 0.5, bottom = cy + h * 0.5;
    cairo_move_to(cr, cx, bottom);
    cairo_curve_to(cr, cx - w * 0.15, bottom - h * 0.2, cx - w * 0.5, cy + h * 0.1, cx - w * 0.5, cy - h * 0.18);
    cairo_curve_to(cr, cx - w * 0.5, top - h * 0.02, cx - w * 0.12, top - h * 0.05, cx, top + h * 0.2);
    cairo_curve_to(cr, cx + w * 0.12, top - h * 0.05, cx + w * 0.5, top - h * 0.02, cx + w * 0.5, cy - h * 0.18);
    cairo_curve_to(cr, cx + w * 0.5, cy + h * 0.1, cx + w * 0.15, bottom - h * 0.2, cx, bottom);
    cairo_close_path(cr);
}

// A glossy highlight across the upper part of a rounded shape.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.35) {
    // The strip is inset by 0.45 r at each end, so it follows the rounded corners instead of
    // crossing them. For a body of 206 by 78 with r 39 it is 170.9 wide and 28 high, starting 6.2
    // below the top. The width must be more than 0.9 r for anything to remain.
    roundedRect(cr, x + r * 0.45, y + h * 0.08, w - r * 0.9, h * 0.36, r * 0.6);
    setColor(cr, pal::white, alpha);
    cairo_fill(cr);
}

// A floating rounded body: soft shadow, shaded fill, outline and gloss.
void body(Canvas& c, double x, double y, double w, double h, double r, Rgb fill,
          double shadow = 6, bool shine = true) {
    // The order makes the layers: the shadow lies under the fill, the outline covers the edge of
    // the fill, and the gloss comes last. The shadow gets its shape as a function and draws it on
    // the context passed in as m, so the path must be put on m and not on cr. A shadow of 0 leaves
    // the step out.
    cairo_t* cr = c.cr();
    if (shadow > 0)
        softShadow(c, [&](cairo_t* m) { roundedRect(m, x, y, w, h, r); }, 0, shadow * 0.6, shadow, 0.35);
    roundedRect(cr, x, y, w, h, r);
    fillShaded(cr, fill, y, y + h);
    stroke(cr, kLine);
    if (shine) gloss(cr, x, y, w, h, r);
}

void disc(Canvas& c, double cx, double cy, double r, Rgb fill, double shadow = 4) {
    cairo_t* cr = c.cr();
    if (shadow > 0) softShadow(c, [&](cairo_t* m) { circlePath(m, cx, cy, r); }, 0, shadow * 0.6, shadow, 0.35);
    circlePath(cr, cx, cy, r);
    fillShaded(cr, fill, cy - r, cy + r);
    stroke(cr, kLine);
    // The highlight is a unit circle stretched into an ellipse. With r 34 its centre is 14.3 above
    // the middle, its half width 21.1 and its half height 11.6. The scale is undone before the
    // fill, so nothing drawn later inherits it.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.42);
    cairo_scale(cr, r * 0.62, r * 0.34);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, pal::white, 0.32);
    cairo_fill(cr);
}

// [Buttons and panels] ----------------------------------------------------------------

Bytes button(int w, int h, const std::string& text, Rgb fill, double size = 0) {
    Canvas c(w, h);
    // The body sits 2 above the middle, which leaves 5 clear rows over it and 9 under it for the
    // shadow. A picture of 220 by 92 gets a body of 206 by 78 from (7, 5), whose centre y is 44,
    // and the label at h / 2 - 2 lands on that same line.
    const double m = 7;
    body(c, m, m - 2, w - 2 * m, h - 2 * m, (h - 2 * m) / 2, fill);
    // A size of 0 or less means half the body's height, here 39 for a button 92 high. The word
    // then gets the body's width less 30, so that it keeps clear of the round ends: 176 for a
    // button 220 wide.
    if (size <= 0) size = (h - 2 * m) * 0.5;
    size = fitSize(c.cr(), text, size, w - 2 * m - 30);
    label(c.cr(), text, w / 2.0, h / 2.0 - 2, size, pal::white);
    return c.png(false, true);
}

// A button with a white icon left of its word; icon draws into a square of side size centred
// on (cx, cy).
Bytes iconButton(int w, int h, const std::string& text, Rgb fill,
                 const std::function<void(cairo_t*, double cx, double cy, double size)>& icon) {
    Canvas c(w, h);
    const double m = 7, inner = h - 2 * m;
    body(c, m, m - 2, w - 2 * m, inner, inner / 2, fill);
    cairo_t* cr = c.cr();
    const double iconSize = inner * 0.5, gap = 10;
    // The icon and the gap are taken from the word's room before its size is chosen. On a button
    // of 210 by 84 the body is 70 high, the icon is 35, and the word keeps 210 - 14 - 34 - 35 - 10
    // = 117.
    const double size = fitSize(cr, text, inner * 0.5, w - 2 * m - 34 - iconSize - gap);
    // Icon, gap and word are centred as one group, so the width must be measured at the final
    // size. The icon and label functions take centres, which is why half of the icon's or word's
    // width is added to each left edge.
    const double left = (w - (iconSize + gap + textWidth(cr, text, size))) / 2;
    icon(cr, left + iconSize / 2, h / 2.0 - 2, iconSize);
    label(cr, text, left + iconSize + gap + textWidth(cr, text, size) / 2, h / 2.0 - 2, size, pal::white);
    return c.png(false, true);
}

// A white shape with the outline colour around it.
void outlinedWhite(cairo_t* cr, double edge) {
    // The path is kept after the white fill so that the stroke can follow the same shape. A caller
    // therefore needs to set the path just once.
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    stroke(cr, edge);
}

// Play on: a rounded triangle pointing right.
void playSign(cairo_t* cr, double cx, double cy, double s) {
    // The triangle reaches 0.44 s to the right but just 0.32 s to the left, because most of its
    // area lies at the flat side and it would look shifted if its box were centred. With s 40 it
    // runs from 12.8 left of cx to 17.6 right of it.
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.44, cy);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.42);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outlinedWhite(cr, 2.5);
}

// Leave: a door frame with an arrow going out of it.
void leaveSign(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The whole sign is drawn wide in the outline colour and then again narrower in white.
    // Finishing the door before the arrow would let the arrow's dark edge cut across the white
    // frame. With s 35 the lines are 9.1 and 4.55 wide, which leaves about 2.3 of outline on each
    // side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx + s * 0.05, cy - s * 0.5);
        cairo_line_to(cr, cx - s * 0.45, cy - s * 0.5);
        cairo_line_to(cr, cx - s * 0.45, cy + s * 0.5);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.5);
        cairo_move_to(cr, cx - s * 0.15, cy);
        cairo_line_to(cr, cx + s * 0.5, cy);
        cairo_move_to(cr, cx + s * 0.25, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.5, cy);
        cairo_line_to(cr, cx + s * 0.25, cy + s * 0.25);
        cairo_set_line_width(cr, pass ? s * 0.13 : s * 0.26);
        setColor(cr, pass ? pal::white : pal::outline);
        cairo_stroke(cr);
    }
}

// A cream panel with an outlined border band, optional title and line of text.
void panelBody(Canvas& c, double x, double y, double w, double h, Rgb band = pal::apricot) {
    cairo_t* cr = c.cr();
    softShadow(c, [&](cairo_t* mk) { roundedRect(mk, x, y, w, h, 34); }, 0, 8, 14, 0.45);
    roundedRect(cr, x, y, w, h, 34);
    fillShaded(cr, band, y, y + h, 0.2, 0.15);
    stroke(cr, kLine + 1);
    // The cream face is inset by 14 on each side, so a panel at (8, 8) of 584 by 622 has its face
    // at (22, 22), 556 by 594, with corner radius 24. Level_Panel.png repeats these numbers for
    // its clip, so change them together.
    roundedRect(cr, x + 14, y + 14, w - 28, h - 28, 24);
    fillShaded(cr, pal::cream, y + 14, y + h - 14, 0.5, 0.06);
    stroke(cr, 2.5, darken(band, 0.35));
    // Little rivets in the corners.
    for (double px : {x + 24.0, x + w - 24}) for (double py : {y + 24.0, y + h - 24}) {
        // Each rivet lies on the face, just inside its rounded corner. The corner's arc is centred
        // 38 in from the panel's edges and the rivet 24 in, which puts them 19.8 apart; with its
        // radius of 3.5 the rivet reaches 23.3, still under the arc's 24.
        circlePath(cr, px, py, 3.5);
        setColor(cr, darken(band, 0.3));
        cairo_fill(cr);
    }
}

Bytes modePanel(const std::string& title, const std::string& line, Rgb band,
                const std::function<void(Canvas&)>& decorate = {}) {
    const int w = 620, h = 400;
    Canvas c(w, h);
    panelBody(c, 10, 10, w - 20, h - 20, band);
    // The decoration is drawn over the panel but under both texts. The test is needed because the
    // default is an empty function, and calling one throws. The decorations used here stay above y
    // 170, clear of the title centred at 230.
    if (decorate) decorate(c);
    label(c.cr(), title, w / 2.0, 230, fitSize(c.cr(), title, 62, w - 110), band, pal::outline);
    label(c.cr(), line, w / 2.0, 300, fitSize(c.cr(), line, 30, w - 120), pal::white, darken(band, 0.45), 5);
    return c.png(false, true);
}

Bytes titleBanner(int w, int h, const std::string& text, Rgb fill, Rgb ribbon) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double inset = 36;
    // Ribbon tails behind the banner.
    for (int side : {-1, 1}) {
        // Side is -1 for the left tail and 1 for the right, and the x values mirror with it. At w
        // 460 the tails span 4 to 56 and 404 to 456, while the banner covers 36 to 424, so 20 of
        // each tail is hidden behind it. The notch cuts 16 in from the outer end.
        const double x0 = side < 0 ? 4 : w - 4, x1 = side < 0 ? inset + 20 : w - inset - 20;
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x1, h * 0.3);
        cairo_line_to(cr, x1, h * 0.85);
        cairo_line_to(cr, x0, h * 0.85);
        cairo_line_to(cr, x0 + side * -16, h * 0.575);
        cairo_close_path(cr);
        fillShaded(cr, darken(ribbon, 0.15), h * 0.3, h * 0.85);
        stroke(cr, kLine);
    }
    // Here ribbon colours the banner itself, and a darker shade of it the tails, while fill is the
    // colour of the word. The body is 0.72 h high from y 8, so its middle, where the label goes,
    // is 8 + 0.36 h.
    body(c, inset, 8, w - 2 * inset, h * 0.72, 22, ribbon);
    label(cr, text, w / 2.0, 8 + h * 0.36, fitSize(cr, text, h * 0.4, w - 2 * inset - 30), fill);
    return c.png(false, true);
}

// A bare bold word on a transparent picture, sized to its box.
Bytes word(int w, int h, const std::string& text, Rgb fill, double size) {
    Canvas c(w, h);
    // The given size is an upper wish: fitSize also gets the room, the picture's width less 12 at
    // each side.
    label(c.cr(), text, w / 2.0, h / 2.0, fitSize(c.cr(), text, size, w - 24), fill);
    return c.png(false, true);
}

// [Backgrounds and titles] ------------------------------------------------------------

void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    // Three circles and a bar go into one path and are filled once. Filled one by one, the
    // half-clear white would add up where they overlap, and under the even-odd rule the overlaps
    // could turn into holes, hence the winding rule set below. The new path drops whatever an
    // earlier drawing left behind.
    cairo_new_path(cr);
    circlePath(cr, x, y, 22 * s);
    circlePath(cr, x + 26 * s, y - 10 * s, 28 * s);
    circlePath(cr, x + 56 * s, y, 22 * s);
    roundedRect(cr, x - 10 * s, y - 4 * s, 80 * s, 26 * s, 13 * s);
    setColor(cr, pal::white, alpha);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

// A sunny sky with rays, soft hills and clouds: the menus' common backdrop.
Bytes backdrop(Rgb top, Rgb bottom, Rgb hill1, Rgb hill2, double sunX, double sunY, int seed) {
    Canvas c(768, 1024);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1024);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Rays from the sun.
    for (int i = 0; i < 18; ++i) {
        // The rays are 20 degrees apart and about 16.4 wide, so roughly 3.6 degrees of sky show
        // between two of them and their white does not add up away from the sun. Each seed step
        // turns the fan by 0.1 radians. At 1600 long they pass the picture's diagonal of 1280, so
        // for a sun inside the picture their ends stay out of sight.
        const double a = i * M_PI / 9 + seed * 0.1, da = M_PI / 22;
        cairo_move_to(cr, sunX, sunY);
        cairo_line_to(cr, sunX + 1600 * std::cos(a - da), sunY + 1600 * std::sin(a - da));
        cairo_line_to(cr, sunX + 1600 * std::cos(a + da), sunY + 1600 * std::sin(a + da));
        cairo_close_path(cr);
        setColor(cr, pal::white, 0.09);
        cairo_fill(cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(sunX, sunY, 0, sunX, sunY, 260);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.3, 1, 0.93, 0.7, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.7, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    const double cloudsAt[4][3] = {{60, 180, 1.2}, {520, 120, 1.0}, {600, 420, 0.8}, {90, 520, 0.9}};
    // The seed moves the places round but leaves the sizes in their order, so each backdrop gets
    // another sky. With seed 1 the first cloud takes the place at (520, 120) with the size 1.2.
    // The seed must not be negative, or the index could be too.
    for (int i = 0; i < 4; ++i) cloud(cr, cloudsAt[(i + seed) % 4][0], cloudsAt[(i + seed) % 4][1], cloudsAt[i][2], 0.75);
    // Two rows of rounded hills.
    for (int row = 0; row < 2; ++row) {
        const Rgb col = row ? hill2 : hill1;
        const double base = row ? 860 : 790;
        cairo_move_to(cr, 0, 1024);
        cairo_line_to(cr, 0, base);
        for (int k = 0; k < 4; ++k) {
            // A row is four humps of 256, moved left by half a hump when row + seed is odd, so the
            // two rows are offset against each other. A moved row still ends at 896, past the
            // right edge at 768, and leaves no gap there.
            const double x0 = k * 256 - (row + seed) % 2 * 128;
            cairo_curve_to(cr, x0 + 64, base - 90 + row * 20, x0 + 192, base - 90 + row * 20, x0 + 256, base);
        }
        cairo_line_to(cr, 768, 1024);
        cairo_close_path(cr);
        fillShaded(cr, col, base - 90, 1024, 0.15, 0.1);
        stroke(cr, kLine, darken(col, 0.45), 0.6);
    }
    // Confetti dots.
    for (int i = 0; i < 26; ++i) {
        // The multiples wrapped by fmod look scattered but are fixed, so the same seed gives the
        // same picture on each run. For i 5 and seed 1, x is 1046 - 768 = 278 and y is 692 + 30 =
        // 722, with a radius of 4. The dots stay between y 30 and 730.
        const double x = std::fmod(i * 197.0 + seed * 61, 768), y = std::fmod(i * 131.0 + seed * 37, 700) + 30;
        const Rgb cols[] = {pal::gold, pal::coral, pal::rose, pal::lemon, pal::mint};
        circlePath(cr, x, y, 3 + i % 4);
        setColor(cr, cols[i % 5], 0.55);
        cairo_fill(cr);
    }
    return c.png(true, true);
}

// "Quilmore" in round bold letters, each its own warm colour, with a magnifier over the o.
Bytes title(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const std::string text = "Quilmore";
    const double size = fitSize(cr, text, h * 0.62, w - 60);
    // One colour per letter: the loop below indexes this table by the letter's place, so a longer
    // word needs more colours. The magnifier's test for place 5 is tied to the word in the same
    // way.
    const Rgb cols[] = {pal::coral, pal::orange, pal::gold, pal::berry, pal::orange, pal::coral, pal::gold, pal::berry};
    double total = textWidth(cr, text, size);
    double x = (w - total) / 2;
    const double cy = h * 0.5;
    // A plate behind the word.
    softShadow(c, [&](cairo_t* m) { roundedRect(m, 14, h * 0.16, w - 28, h * 0.68, h * 0.3); }, 0, 6, 12, 0.35);
    roundedRect(cr, 14, h * 0.16, w - 28, h * 0.68, h * 0.3);
    fillShaded(cr, pal::cream, h * 0.16, h * 0.84, 0.5, 0.08);
    stroke(cr, kLine + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string ch(1, text[i]);
        const double adv = textWidth(cr, ch, size);
        // Letters at even places sit 4% of the size lower and those at odd places as much higher,
        // which gives the word its bounce.
        const double wobble = (i % 2 ? -1 : 1) * size * 0.04;
        label(cr, ch, x + adv / 2, cy + wobble, size, cols[i], pal::outline, size * 0.13);
        if (i == 5) {  // magnifier handle off the "o"
            // The handle is a thick dark line with a thinner, slightly shorter brown one on top,
            // so a dark rim stays around it. It is drawn within the loop, right after its letter,
            // so the next letter lies over it where they meet.
            cairo_move_to(cr, x + adv * 0.78, cy + size * 0.28);
            cairo_line_to(cr, x + adv * 1.02, cy + size * 0.52);
            stroke(cr, size * 0.14, pal::outline);
            cairo_move_to(cr, x + adv * 0.8, cy + size * 0.3);
            cairo_line_to(cr, x + adv * 1.0, cy + size * 0.5);
            stroke(cr, size * 0.07, pal::brown);
        }
        x += adv;
    }
    starPath(cr, w - 44, h * 0.22, 20, 9);
    fillShaded(cr, pal::gold, h * 0.22 - 20, h * 0.22 + 20);
    stroke(cr, 2.5);
    starPath(cr, 40, h * 0.78, 14, 6);
    fillShaded(cr, pal::lemon, h * 0.78 - 14, h * 0.78 + 14);
    stroke(cr, 2.5);
    return c.png(false, true);
}

// [Small icons] -----------------------------------------------------------------------

void checkMark(cairo_t* cr, double cx, double cy, double s) {
    // One path is stroked twice, at 0.34 s in the outline colour and then at 0.2 s in white, so
    // the path has to survive the first stroke. With s 22 this leaves 1.54 of dark border on each
    // side.
    cairo_move_to(cr, cx - s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.38);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.4);
    cairo_set_line_width(cr, s * 0.34);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.2);
    setColor(cr, pal::white);
    cairo_stroke(cr);
}

void crossMark(cairo_t* cr, double cx, double cy, double s) {
    // Both bars are drawn dark before either is drawn white, so the outline does not cross the
    // white where the bars meet. With s 18 the lines are 6.48 and 3.6 wide.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - s / 2, cy - s / 2);
        cairo_line_to(cr, cx + s / 2, cy + s / 2);
        cairo_move_to(cr, cx + s / 2, cy - s / 2);
        cairo_line_to(cr, cx - s / 2, cy + s / 2);
        cairo_set_line_width(cr, pass ? s * 0.2 : s * 0.36);
        setColor(cr, pass ? pal::white : pal::outline);
        cairo_stroke(cr);
    }
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
    // Cairo joins an arc to the current point with a line, so the path must start empty. From pi
    // to 2 pi, with y pointing down, the arc is the upper half of the circle; it runs from left to
    // right, and the line after it makes the right leg of the shackle.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.28, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.28, cy + 0.05 * s);
    cairo_set_line_width(cr, s * 0.2);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.1);
    setColor(cr, hex(0xC9CED6));
    cairo_stroke(cr);
    // The left leg is a separate piece because the arc began at its upper end. Both legs end 0.05
    // s below cy, while the body begins 0.02 s above it and is drawn later, so it hides their cut
    // ends.
    cairo_move_to(cr, cx - s * 0.28, cy - s * 0.12);
    cairo_line_to(cr, cx - s * 0.28, cy + 0.05 * s);
    cairo_set_line_width(cr, s * 0.2);
    setColor(cr, pal::outline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.1);
    setColor(cr, hex(0xC9CED6));
    cairo_stroke(cr);
    roundedRect(cr, cx - s * 0.42, cy - s * 0.02, s * 0.84, s * 0.6, s * 0.12);
    fillShaded(cr, pal::gold, cy, cy + s * 0.6);
    stroke(cr, s * 0.07);
    circlePath(cr, cx, cy + s * 0.24, s * 0.08);
    setColor(cr, pal::outline);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + s * 0.26);
    cairo_line_to(cr, cx, cy + s * 0.42);
    stroke(cr, s * 0.07);
}

// The drawing is not centred on cy: it reaches about 0.53 s above it and 0.32 s below. The callers
// therefore pass a cy slightly under the middle of their disc, such as 92 for a disc centred at
// 85, where s 96 gives a span from about 41 to 123.
void robotFace(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s * 0.42);
    cairo_line_to(cr, cx, cy - s * 0.3);
    stroke(cr, s * 0.06);
    circlePath(cr, cx, cy - s * 0.46, s * 0.07);
    fillShaded(cr, pal::coral, cy - s * 0.53, cy - s * 0.39);
    stroke(cr, s * 0.04);
    roundedRect(cr, cx - s * 0.38, cy - s * 0.3, s * 0.76, s * 0.62, s * 0.16);
    fillShaded(cr, hex(0xD8DDE6), cy - s * 0.3, cy + s * 0.32);
    stroke(cr, s * 0.06);
    for (int side : {-1, 1}) {
        // The x is a left edge, so the left ear moves out by its own width while the right one
        // starts at the head's edge; both then sit outside the head.
        roundedRect(cr, cx + side * s * 0.38 - (side > 0 ? 0 : s * 0.08), cy - s * 0.1, s * 0.08, s * 0.2, s * 0.03);
        setColor(cr, pal::outline);
        cairo_fill(cr);
        circlePath(cr, cx + side * s * 0.16, cy - s * 0.06, s * 0.1);
        setColor(cr, pal::outline);
        cairo_fill(cr);
        circlePath(cr, cx + side * s * 0.16, cy - s * 0.06, s * 0.06);
        setColor(cr, hex(0x6FE3F0));
        cairo_fill(cr);
    }
    roundedRect(cr, cx - s * 0.18, cy + s * 0.12, s * 0.36, s * 0.09, s * 0.04);
    setColor(cr, pal::outline);
    cairo_fill(cr);
}

void bulb(cairo_t* cr, double cx, double cy, double s) {
    // The path is emptied first because the arc would otherwise be joined to an old point. The arc
    // runs from 0.8 pi over the top to 2.2 pi and leaves a gap of 108 degrees at the bottom, from
    // which the lines narrow to the neck.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.32, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, cx + s * 0.14, cy + s * 0.28);
    cairo_line_to(cr, cx - s * 0.14, cy + s * 0.28);
    cairo_close_path(cr);
    fillShaded(cr, pal::lemon, cy - s * 0.44, cy + s * 0.28, 0.4, 0.05);
    stroke(cr, s * 0.06);
    // Three rings of the socket are stacked 0.07 s apart from the neck downwards, the last ending
    // at 0.49 s below cy. With cy 38 and s 70, as in Hint_Bulb.png, the bulb runs from about y 7
    // to 72 in a picture 84 high.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, cx - s * 0.15, cy + s * (0.28 + i * 0.07), s * 0.3, s * 0.07, s * 0.03);
        fillShaded(cr, hex(0xB8BEC8), cy + s * (0.28 + i * 0.07), cy + s * (0.35 + i * 0.07));
        stroke(cr, s * 0.035);
    }
    cairo_move_to(cr, cx - s * 0.12, cy - s * 0.22);
    cairo_curve_to(cr, cx - s * 0.05, cy - s * 0.3, cx + s * 0.02, cy - s * 0.3, cx + s * 0.08, cy - s * 0.2);
    stroke(cr, s * 0.04, pal::white, 0.9);
}

// A marker ring: white halo, coloured ring, a soft inner wash. Frame k (1..5) grows from a
// brighter, tighter ring to the resting one.
Bytes markerFrame(int k, Rgb ring) {
    const int size = levelart::kMarkerSize;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The radius grows from 27.2 at frame 1 to 36 at frame 5, while the wash inside fades from
    // 0.44 to 0.12. The picture keeps its size, so the frames can follow one another at one point.
    const double cx = size / 2.0, r = 25 + k * 2.2;
    const double glowAlpha = 0.12 + (5 - k) * 0.08;
    circlePath(cr, cx, cx, r);
    setColor(cr, ring, glowAlpha);
    cairo_fill(cr);
    circlePath(cr, cx, cx, r);
    // The coloured stroke of 5 lies over the white one of 8.5, which leaves 1.75 of white on each
    // side of it. The two thin dark lines, 4.6 inside and outside the radius, follow the edges of
    // that white.
    cairo_set_line_width(cr, 8.5);
    setColor(cr, pal::white);
    cairo_stroke(cr);
    circlePath(cr, cx, cx, r);
    cairo_set_line_width(cr, 5);
    setColor(cr, ring);
    cairo_stroke(cr);
    circlePath(cr, cx, cx, r - 4.6);
    cairo_set_line_width(cr, 1.3);
    setColor(cr, darken(ring, 0.4), 0.8);
    cairo_stroke(cr);
    circlePath(cr, cx, cx, r + 4.6);
    cairo_set_line_width(cr, 1.3);
    setColor(cr, darken(ring, 0.4), 0.8);
    cairo_stroke(cr);
    return c.png(false, true);
}

// A round socket for the progress row and the counters.
void slot(Canvas& c, Rgb fill, double shadow = 3) { disc(c, 26, 26, 21, fill, shadow); }

Bytes countdownFrame(int n) {
    Canvas c(52, 52);
    // The last five numbers are on a coral disc and the higher ones on an orange one. Two digits
    // are set smaller, at 20 instead of 24, so that they fit the same disc.
    slot(c, n <= 5 ? pal::coral : pal::orange);
    label(c.cr(), std::to_string(n), 26, 26, n >= 10 ? 20 : 24, pal::white, pal::outline, 3.5);
    return c.png(false, true);
}

// Each chapter's colour (its card and its level boxes) and the line under its title.
constexpr Rgb kChapterColours[] = {pal::leaf, pal::coral, pal::lavender};
constexpr const char* kChapterSubtitles[] = {"Sunny Days Outdoors", "Home and Town", "Far Away Worlds"};
// Both tables are indexed by chapter number less one. This check stops the build when a chapter is
// added without its colour or its line, where the code would otherwise read past the end of a
// table.
static_assert(std::size(kChapterColours) == kChapterCount && std::size(kChapterSubtitles) == kChapterCount);

Bytes chapterCard(int chapter) {
    const int w = 560, h = 172;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const Rgb band = kChapterColours[chapter - 1];
    panelBody(c, 8, 8, w - 16, h - 20, band);
    // The right end stays bare: chapter select sets its marker or padlock there.
    // A small picture for the chapter.
    const double ix = 78, iy = 84;
    // Chapters count from 1. The last branch takes whatever is not 1 or 2, so a further chapter
    // would get the ringed planet until it has a branch of its own.
    if (chapter == 1) {
        circlePath(cr, ix, iy, 30);
        fillShaded(cr, pal::gold, iy - 30, iy + 30);
        stroke(cr, kLine);
        // The eight rays are gathered as separate pieces of one path and stroked once after the
        // loop. They start 38 from the centre, outside the disc of radius 30 and its outline.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_move_to(cr, ix + 38 * std::cos(a), iy + 38 * std::sin(a));
            cairo_line_to(cr, ix + 48 * std::cos(a), iy + 48 * std::sin(a));
        }
        stroke(cr, 5, pal::orange);
    } else if (chapter == 2) {
        // Roof first, then the wall, whose top edge at iy - 6 covers the roof's lower line at iy -
        // 4. The door ends at iy + 40, level with the foot of the wall.
        cairo_move_to(cr, ix - 36, iy - 4);
        cairo_line_to(cr, ix, iy - 40);
        cairo_line_to(cr, ix + 36, iy - 4);
        cairo_close_path(cr);
        fillShaded(cr, pal::berry, iy - 40, iy);
        stroke(cr, kLine);
        roundedRect(cr, ix - 28, iy - 6, 56, 46, 4);
        fillShaded(cr, pal::peach, iy - 6, iy + 40);
        stroke(cr, kLine);
        roundedRect(cr, ix - 9, iy + 12, 18, 28, 3);
        fillShaded(cr, pal::brown, iy + 12, iy + 40);
        stroke(cr, 2.5);
    } else {
        circlePath(cr, ix, iy, 26);
        fillShaded(cr, pal::plum, iy - 26, iy + 26, 0.35);
        stroke(cr, kLine);
        // The ring is a circle of radius 44 flattened to a half height of 13.2 and tilted. The
        // frame is restored before the strokes because the pen is shaped by the current scale: a
        // width of 9 would shrink to 2.7 where the ring is flattest.
        cairo_save(cr);
        cairo_translate(cr, ix, iy);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 1, 0.3);
        circlePath(cr, 0, 0, 44);
        cairo_restore(cr);
        cairo_set_line_width(cr, 9);
        setColor(cr, pal::outline);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        setColor(cr, pal::gold);
        cairo_stroke(cr);
    }
    const std::string title = "Chapter " + std::to_string(chapter);
    // Both texts are centred at x 270. The subtitle's room of 290 spans 125 to 415, between the
    // picture, whose widest rays end at 126, and the free right end of the card.
    label(cr, title, 270, 70, 44, pal::white, pal::outline);
    label(cr, kChapterSubtitles[chapter - 1], 270, 120, fitSize(cr, kChapterSubtitles[chapter - 1], 24, 290), darken(band, 0.25),
          pal::cream, 4);
    return c.png(false, true);
}

// The level boxes, their earned stars and their padlocks share one picture size and one body.
// The grid's points leave the columns 6 points right of the screen's centre and the last of
// chapter 3's rows on the bottom edge, so the body sits left of and above the picture's centre.
constexpr int kBoxWidth = 116, kBoxHeight = 136;
// The body covers 2 to 102 across and 3 to 113 down. Its centre (52, 58) is thus 6 left of and 10
// above the centre of the picture at (58, 68).
constexpr double kBodyX = 2, kBodyY = 3, kBodyWidth = 100, kBodyHeight = 110, kBodyRadius = 20;
constexpr double kStarRowY = kBodyY + 93;  // the tray the earned stars go in

Bytes levelBox(int level) {
    Canvas c(kBoxWidth, kBoxHeight);
    const Rgb fill = kChapterColours[chapterNumberOfLevel(level) - 1];
    body(c, kBodyX, kBodyY, kBodyWidth, kBodyHeight, kBodyRadius, fill, 4);
    cairo_t* cr = c.cr();
    // The pale window runs from y 13 to 81, and the number is centred at 47, its middle. Two-digit
    // levels are set at 40 instead of 46 to stay inside.
    roundedRect(cr, kBodyX + 10, kBodyY + 10, kBodyWidth - 20, 68, 15);
    setColor(cr, pal::cream, 0.9);
    cairo_fill_preserve(cr);
    stroke(cr, 2.5, darken(fill, 0.4));
    label(cr, std::to_string(level), kBodyX + kBodyWidth / 2, kBodyY + 44, level >= 10 ? 40 : 46, fill, pal::outline, 5);
    // The tray the level select fills with the stars a win earned.
    roundedRect(cr, kBodyX + 16, kStarRowY - 10, kBodyWidth - 32, 20, 10);
    setColor(cr, darken(fill, 0.3), 0.35);
    cairo_fill(cr);
    return c.png(false, true);
}

// The stars of a level's best win over its box: earned ones gold, the rest dim outlines.
Bytes boxStars(int earned) {
    Canvas c(kBoxWidth, kBoxHeight);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 3; ++i) {
        // The stars stand 23 apart, at x 29, 52 and 75. A gold one has a radius of 10.5, so three
        // of them span 18.5 to 85.5 and just fit the tray of levelBox, which runs from 18 to 86.
        // With earned 0 the row is three outlines.
        const double cx = kBodyX + kBodyWidth / 2 + (i - 1) * 23, r = i < earned ? 10.5 : 8;
        starPath(cr, cx, kStarRowY, r, r * 0.45);
        if (i < earned) {
            fillShaded(cr, pal::gold, kStarRowY - r, kStarRowY + r);
            stroke(cr, 2);
        } else {
            stroke(cr, 1.6, pal::outline, 0.45);
        }
    }
    return c.png(false, true);
}

Bytes lockedBox() {
    Canvas c(kBoxWidth, kBoxHeight);
    // This is the same rounded rectangle as the body in levelBox, so the dark sheet covers a box
    // exactly when both pictures stand at one point. The box stays visible through it at 0.55,
    // with the padlock on top.
    roundedRect(c.cr(), kBodyX, kBodyY, kBodyWidth, kBodyHeight, kBodyRadius);
    setColor(c.cr(), pal::ink, 0.55);
    cairo_fill(c.cr());
    padlock(c.cr(), kBodyX + kBodyWidth / 2, kBodyY + 50, 56);
    return c.png(false, true);
}

Bytes heart(int part) {  // 0 back, 1 front, 2 left half, 3 right half
    const bool back = part == 0;
    // The back is 6 larger each way than the other parts, so centred behind the red heart it shows
    // as an even rim of 3.
    const int w = back ? 60 : 54, h = back ? 54 : 48;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double cx = w / 2.0, cy = h / 2.0 + 1;
    if (back) {
        heartPath(cr, cx, cy, w - 8, h - 8);
        fillShaded(cr, hex(0x7A5A54), 4, h - 4, 0.1, 0.2);
        stroke(cr, kLine);
        return c.png(false, true);
    }
    if (part >= 2) {
        // Clip to one side of a zigzag crack down the middle.
        const int side = part == 2 ? -1 : 1;
        // The clip outline runs down the crack in steps of h / 6 and closes along the left or
        // right edge. With w 54 and h 48 the crack goes from (27, 0) over (30, 8) and (23, 16)
        // down to (27, 48). Both halves use the same zigzag, so side by side they make the whole
        // heart. The clip holds for everything drawn after it.
        cairo_move_to(cr, cx, 0);
        const double zig[] = {cx + 3, cx - 4, cx + 4, cx - 3, cx + 2, cx};
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, zig[i], (i + 1) * h / 6.0);
        cairo_line_to(cr, side < 0 ? 0 : w, h);
        cairo_line_to(cr, side < 0 ? 0 : w, 0);
        cairo_close_path(cr);
        cairo_clip(cr);
    }
    heartPath(cr, cx, cy, w - 8, h - 8);
    fillShaded(cr, pal::red, 4, h - 4, 0.25, 0.15);
    stroke(cr, kLine);
    // The glint is a tilted ellipse around x 16.2, at most 6 to either side. That is left of the
    // crack, so on the right half the clip removes it.
    cairo_save(cr);
    cairo_translate(cr, cx - w * 0.2, cy - h * 0.18);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 6, 3.5);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, pal::white, 0.6);
    cairo_fill(cr);
    return c.png(false, true);
}

Bytes nightShade(bool hole) {
    const int w = hole ? levelart::kShadeWidth : 768, h = hole ? levelart::kShadeHeight : 1024;
    Canvas c(w, h);
    const Rgb night{0.04, 0.04, 0.11};
    const double dark = 0.965;
    // Without the hole the shade is one even colour over the screen's 768 by 1024, and the pixel
    // loop is not needed.
    if (!hole) {
        setColor(c.cr(), night, dark);
        cairo_paint(c.cr());
        return c.png();
    }
    // Pixel by pixel, from the distance to the nearest hole of the column, so the shade is
    // the same one copy offset further down wherever its holes' soft edges meet.
    const double r = levelart::kHoleRadius, soft = levelart::kHoleSoftEdge, pitch = levelart::kCopyOffset;
    auto opacity = [&](double d) {
        // Up to 200 from a hole's centre t is 0 and the pixel is clear; from 234 on it is 1 and
        // the shade is at its full 0.965. The first half of the edge climbs faster, to 55% of the
        // darkness: at 217, t is 0.5 and the opacity 0.53.
        const double t = std::clamp((d - r) / soft, 0.0, 1.0);
        return t < 0.5 ? dark * 0.55 * (t / 0.5) : dark * (0.55 + 0.45 * (t - 0.5) / 0.5);
    };
    // Cairo must finish its pending drawing before the pixels are touched directly, and must be
    // told afterwards with mark_dirty, or it may go on with stale contents.
    cairo_surface_flush(c.surface());
    unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < h; ++y) {
        // The signed distance to the nearest hole's row, from -208.5 to 208.5. Rows 689 and 1107
        // lie 418 apart and both give -0.5, so they come out the same. The remainder of fmod would
        // measure from the hole on one side and miss a nearer one. Midway between two holes the
        // centre column is at 208.5, inside the soft edge, with an opacity of about 0.27.
        const double dy = std::remainder(y + 0.5 - h / 2.0, pitch);
        // Rows are found by the stride cairo reports, which may be more than four bytes times the
        // width.
        auto* row = reinterpret_cast<uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const double a = opacity(std::hypot(x + 0.5 - w / 2.0, dy));
            // Cairo keeps colours multiplied by their alpha, so each channel is scaled by a as
            // well; passing 1.0 gives the alpha itself. In full shade the alpha is 246, red and
            // green are 10 and blue is 27. The bits are put together as one native 32-bit number
            // with alpha on top, so byte order needs no care.
            auto channel = [a](double v) { return uint32_t(std::lround(v * a * 255)); };
            row[x] = channel(1.0) << 24 | channel(night.r) << 16 | channel(night.g) << 8 | channel(night.b);
        }
    }
    cairo_surface_mark_dirty(c.surface());
    return c.png();  // the soft edge keeps every step of its alpha
}

Bytes torch() {
    // The torch points up and to the left; its lamp sits near (14, 23) from the top left,
    // where the flash is fixed.
    const int w = 130, h = 260;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double len = 245;
    softShadow(c, [&](cairo_t* m) {
        // The shadow's context does not have the transform that cr gets below, so the same shift
        // and turn are made here. Change both together, or the shadow will leave the torch.
        cairo_translate(m, 14, 23);
        cairo_rotate(m, -0.42);
        roundedRect(m, -14, 4, 28, len - 24, 10);
    }, 4, 4, 6, 0.3);
    cairo_translate(cr, 14, 23);
    // After this turn, lengths along the torch map into the picture: the handle's end at (0, 225)
    // lands near (106, 228), inside the 130 by 260.
    cairo_rotate(cr, -0.42);  // along the handle, down and to the right
    // Drawn along +y from the lamp, in the frame rotated above; the lamp sits at the
    // picture's left edge, so the head stays narrow.
    roundedRect(cr, -11, 40, 22, len - 60, 9);
    // The shading range is given in the turned frame too, so the light runs along the handle and
    // not down the picture.
    fillShaded(cr, pal::coral, 40, len - 20);
    stroke(cr, kLine);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, -11, 92 + i * 22);
        cairo_line_to(cr, 11, 92 + i * 22);
        stroke(cr, 2, darken(pal::coral, 0.35));
    }
    roundedRect(cr, -7, 58, 14, 16, 4);
    fillShaded(cr, pal::gold, 58, 74);
    stroke(cr, 2.5);
    // Head, wider towards the lamp.
    cairo_move_to(cr, -11, 42);
    cairo_line_to(cr, -14, 6);
    cairo_line_to(cr, 14, 6);
    cairo_line_to(cr, 11, 42);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xC9CED6), 6, 42);
    stroke(cr, kLine);
    // The lamp's rim goes on last and covers the wide end of the head, which starts at 6, while
    // the rim spans -2 to 10.
    roundedRect(cr, -15, -2, 30, 12, 5);
    fillShaded(cr, pal::lemon, -2, 10, 0.5);
    stroke(cr, kLine);
    return c.png(false, true);
}

Bytes flash() {
    const int s = 180;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    const double m = s / 2.0;
    // The gradient is used for the whole shape and reaches full transparency at radius m, where
    // the rays end. They fade out before the picture's edge and show no cut.
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 0.95, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
    // Twelve thin rays and the disc in the middle form one path that is filled once, so the
    // overlaps near the centre do not get brighter. Each ray takes about 10 of the 30 degrees
    // between two of them.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6, da = 0.09;
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, m + m * std::cos(a - da), m + m * std::sin(a - da));
        cairo_line_to(cr, m + m * std::cos(a + da), m + m * std::sin(a + da));
        cairo_close_path(cr);
    }
    circlePath(cr, m, m, m * 0.45);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c.png();
}

Bytes stopwatch(int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The centre lies below the middle to make room for the knob, which reaches 1.32 r above it.
    // At 160 by 176 the radius is 64 and cy is 100.3, so the watch runs from about y 16 to 164.
    const double cx = w / 2.0, cy = h * 0.57, r = std::min(w, h) * 0.4;
    roundedRect(cr, cx - r * 0.2, cy - r * 1.32, r * 0.4, r * 0.3, r * 0.08);
    fillShaded(cr, pal::gold, cy - r * 1.32, cy - r * 1.02);
    stroke(cr, kLine);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * r * 0.78, cy - r * 0.8);
        cairo_rotate(cr, side * 0.7);
        roundedRect(cr, -r * 0.1, -r * 0.12, r * 0.2, r * 0.24, r * 0.05);
        // Only the path needs the turned frame. It is restored before the fill because the shading
        // range, cy - r to cy - 0.6 r, is given in picture coordinates.
        cairo_restore(cr);
        fillShaded(cr, pal::gold, cy - r, cy - r * 0.6);
        stroke(cr, kLine);
    }
    // The dial is drawn after the knob and the two side buttons, so its shadow and rim lie over
    // their inner ends.
    disc(c, cx, cy, r, pal::coral, 6);
    circlePath(cr, cx, cy, r * 0.8);
    fillShaded(cr, pal::cream, cy - r, cy + r, 0.6, 0.05);
    stroke(cr, kLine);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, cx + r * 0.68 * std::cos(a), cy + r * 0.68 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.76 * std::cos(a), cy + r * 0.76 * std::sin(a));
        // Each mark is stroked on its own because the widths differ: i % 3 is 0 at the quarters of
        // the dial, which get 4, and the others get 2.
        stroke(cr, i % 3 ? 2 : 4);
    }
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.35, cy - r * 0.45);
    stroke(cr, 5, pal::berry);
    circlePath(cr, cx, cy, r * 0.08);
    setColor(cr, pal::outline);
    cairo_fill(cr);
    return c.png(false, true);
}

Bytes star(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0;
    // The shadow needs the same star as the fill below, with the same centre and radii; change
    // both calls together.
    softShadow(c, [&](cairo_t* mk) { starPath(mk, m, m + 2, m * 0.86, m * 0.4); }, 0, 4, 6, 0.4);
    starPath(cr, m, m + 2, m * 0.86, m * 0.4);
    fillShaded(cr, pal::gold, m * 0.15, size - m * 0.1, 0.35, 0.12);
    stroke(cr, 4);
    starPath(cr, m, m + 4, m * 0.5, m * 0.24);
    setColor(cr, pal::lemon, 0.7);
    cairo_fill(cr);
    return c.png(false, true);
}

// [The table of every interface picture] ----------------------------------------------

}  // namespace

// The table is built on the first call and kept for the rest of the run. It holds functions, not
// pictures: nothing is drawn until a caller runs an entry, and running it again draws the picture
// anew.
const Catalogue& uiPictures() {
    using namespace assetlist;
    // The entries outlive this builder, so they must capture by value; a reference to one of its
    // locals would dangle once it returns. The helper family holds a reference to t, which is fine
    // because it is used here while t still exists.
    static const Catalogue table = [] {
        Catalogue t;
        // Every member of a numbered family, made from its number.
        auto family = [&t](const Family& f, auto make) {
            // Make and n are copied into the entry, so each one keeps its own number. Assigning to
            // a name that is already in the table would silently replace the earlier entry.
            for (int n : numbersOf(f)) t[nameIn(f, n)] = [make, n] { return make(n); };
        };
        // Backgrounds and titles.
        t["Loding_Screen_Portrait_Bg.png"] = [] { return backdrop(pal::apricot, pal::peach, pal::leaf, pal::moss, 384, 560, 0); };
        t["Loading_Screen_Bg.png"] = [] { return backdrop(hex(0xFFB878), pal::cream, pal::mint, pal::leaf, 384, 500, 1); };
        t["Main_Screen_Bg.png"] = [] { return backdrop(hex(0x8ED0E6), hex(0xFFE9C2), pal::leaf, pal::moss, 384, 700, 2); };
        // The sun's centre at y 1000 is behind the hills, which are drawn later, so here the rays
        // rise from behind them.
        t["Level_Screen_Bg.png"] = [] { return backdrop(hex(0xFFC98F), hex(0xFFF0D8), pal::apricot, pal::orange, 384, 1000, 3); };
        t["Loding_Screen_Title.png"] = [] { return title(600, 220); };
        t["Title.png"] = [] { return title(520, 190); };
        t["mainsceneTitle.png"] = [] { return title(560, 210); };
        // Buttons with words.
        t["play.png"] = [] { return button(220, 92, "Play", pal::green); };
        t["Play_Button.png"] = [] { return button(290, 116, "Play", pal::green); };
        t["loading_more_games_button.png"] = [] { return button(150, 64, "More Games", pal::plum); };
        t["load_More_Games_Button.png"] = [] { return button(200, 80, "More Games", pal::plum); };
        t["More_Games_Button.png"] = [] { return button(200, 80, "More Games", pal::plum); };
        t["Yes_Button.png"] = [] { return button(170, 80, "Yes", pal::green); };
        t["No_Button.png"] = [] { return button(170, 80, "No", pal::coral); };
        // One picture for the pause panel's resume and the failed panel's try again: both play on.
        t["Retry_Button.png"] = [] { return iconButton(210, 84, "Play", pal::green, playSign); };
        t["Next_Button.png"] = [] { return button(210, 84, "Next", pal::green); };
        t["Level_Screen_Button.png"] = [] { return button(210, 84, "Level Screen", pal::coral); };
        // Opens the pop-up that asks whether to leave the level.
        t["pauseLevel_Screen_Button.png"] = [] { return iconButton(210, 84, "Exit Level", pal::coral, leaveSign); };
        t["Previous_Button.png"] = [] {
            Canvas c(88, 88);
            disc(c, 44, 42, 34, pal::orange);
            cairo_t* cr = c.cr();
            // As in leaveSign, the shaft and the head are both drawn at 11 in the outline colour
            // before they are drawn again at 6 in white.
            for (int pass = 0; pass < 2; ++pass) {
                cairo_move_to(cr, 58, 42);
                cairo_line_to(cr, 30, 42);
                cairo_move_to(cr, 42, 28);
                cairo_line_to(cr, 28, 42);
                cairo_line_to(cr, 42, 56);
                cairo_set_line_width(cr, pass ? 6 : 11);
                setColor(cr, pass ? pal::white : pal::outline);
                cairo_stroke(cr);
            }
            return c.png(false, true);
        };
        // Loading bars and frames.
        auto trough = [](int w, int h) {
            Canvas c(w, h);
            roundedRect(c.cr(), 3, 3, w - 6, h - 6, (h - 6) / 2.0);
            fillShaded(c.cr(), hex(0x8A5A3B), 3, h - 3, 0.05, 0.2);
            stroke(c.cr(), kLine);
            roundedRect(c.cr(), 8, 8, w - 16, h - 16, (h - 16) / 2.0);
            setColor(c.cr(), hex(0x5E3A28), 0.8);
            cairo_fill(c.cr());
            return c.png(false, true);
        };
        auto filling = [](int w, int h) {
            Canvas c(w, h);
            cairo_t* cr = c.cr();
            roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
            cairo_save(cr);
            // The bar's shape becomes the clip and stays as the path for the shaded fill. The clip
            // then keeps the stripes and the gloss inside the round ends.
            cairo_clip_preserve(cr);
            fillShaded(cr, pal::orange, 2, h - 2, 0.35, 0.1);
            // The stripes are 14 wide, repeat at 28 and lean right by the full height of the bar.
            // Their upper ends are h further on than their feet, so the first foot must be at -h
            // for the pattern to reach the upper left corner.
            for (int x = -h; x < w; x += 28) {
                cairo_move_to(cr, x, h);
                cairo_line_to(cr, x + 14, h);
                cairo_line_to(cr, x + 14 + h, 0);
                cairo_line_to(cr, x + h, 0);
                cairo_close_path(cr);
            }
            setColor(cr, pal::gold, 0.45);
            cairo_fill(cr);
            gloss(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0, 0.4);
            cairo_restore(cr);
            // The outline needs the clip gone, as it would cut away the outer half of the line,
            // and the shape set again, as the earlier path was used up.
            roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
            stroke(cr, 2.5);
            return c.png(false, true);
        };
        // The trough's dark groove is 464 by 40 here, and the filling's shape in the next picture
        // is 462 by 38, so centred in it the filling leaves 1 free on each side.
        t["Loding_Screen_Progress_2.png"] = [trough] { return trough(480, 56); };
        t["Loding_Screen_Progress_1.png"] = [filling] { return filling(466, 42); };
        t["Progress_Bar_Down.png"] = [trough] { return trough(406, 66); };
        t["Progress_Bar_Up.png"] = [filling] { return filling(396, 56); };
        t["Frame.png"] = [] {
            Canvas c(118, 118);
            cairo_t* cr = c.cr();
            roundedRect(cr, 3, 3, 112, 112, 18);
            roundedRect(cr, 12, 12, 94, 94, 10);
            // Two nested outlines under the even-odd rule leave the inner one empty, which makes a
            // frame with a clear middle of 94 by 94.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillShaded(cr, pal::gold, 3, 115);
            stroke(cr, kLine);
            return c.png(false, true);
        };
        family(kLoadingDots, [](int k) {
            Canvas c(220, 46);
            cairo_t* cr = c.cr();
            label(cr, "Loading", 80, 23, 28, pal::white);
            for (int d = 0; d < 3; ++d) {
                // Frame k lights the first k of three dots. The word and the dots keep their
                // places in each frame, so switching frames does not make the line jump.
                const bool lit = d < k;
                circlePath(cr, 162 + d * 20, 30, lit ? 6.5 : 4.5);
                setColor(cr, pal::outline);
                cairo_fill_preserve(cr);
                setColor(cr, lit ? pal::gold : pal::cream, lit ? 1.0 : 0.6);
                cairo_set_line_width(cr, 0);
                // The dark disc's path is dropped here so that the smaller disc on top is the only
                // thing filled with the bright colour; the dark ring around it is what remains of
                // the first.
                cairo_new_path(cr);
                circlePath(cr, 162 + d * 20, 30, lit ? 4.5 : 2.8);
                cairo_fill(cr);
            }
            return c.png(false, true);
        });
        // Chapters and levels.
        family(kChapterCards, chapterCard);
        t["Down_Button.png"] = [] {
            Canvas c(84, 84);
            disc(c, 42, 40, 32, pal::green);
            cairo_t* cr = c.cr();
            // The sign is a triangle with its tip at (58, 40), so it points right, at the height
            // of the disc's centre.
            cairo_move_to(cr, 33, 24);
            cairo_line_to(cr, 58, 40);
            cairo_line_to(cr, 33, 56);
            cairo_close_path(cr);
            setColor(cr, pal::white);
            cairo_fill_preserve(cr);
            stroke(cr, 2.5);
            return c.png(false, true);
        };
        t["Lock_Button.png"] = [] {
            Canvas c(84, 92);
            disc(c, 42, 48, 34, hex(0x9C7B6E));
            padlock(c.cr(), 42, 48, 52);
            return c.png(false, true);
        };
        for (int level = 1; level <= kLevelCount; ++level) t[levelBoxName(level)] = [level] { return levelBox(level); };
        family(kBoxStars, boxStars);
        t["Transperant_Box.png"] = lockedBox;
        // Pop-ups and panels.
        t["Transparent_Bg.png"] = [] {
            Canvas c(768, 1024);
            cairo_set_source_rgba(c.cr(), 0.12, 0.06, 0.05, 0.55);
            cairo_paint(c.cr());
            return c.png(false, true);
        };
        t["Exit_Pop_Up.png"] = [] {
            // The pop-up's buttons stand 153 points under the panel's centre, 80 from the
            // screen's bottom: the body reaches down past them, so the picture is taller than
            // the body and its top rows stay clear.
            Canvas c(724, 460);
            panelBody(c, 8, 26, 708, 426);
            label(c.cr(), "Do you want to", 362, 110, 44, pal::coral);
            label(c.cr(), "exit this level?", 362, 168, 44, pal::coral);
            return c.png(false, true);
        };
        t["pausePanel.png"] = [] {
            Canvas c(580, 420);
            panelBody(c, 8, 8, 564, 402, pal::orange);
            return c.png(false, true);
        };
        t["Game_Paused.png"] = [] { return word(440, 96, "Game Paused", pal::orange, 60); };
        t["Level_Panel.png"] = [] {
            Canvas c(600, 640);
            panelBody(c, 8, 8, 584, 622, pal::orange);
            // Soft rays behind the stars, inside the cream face.
            cairo_t* cr = c.cr();
            cairo_save(cr);
            // The clip is the panel's cream face: inset 14 from the panel at (8, 8), with the same
            // radius. It keeps the rays off the band. They start at (300, 200) and are 700 long,
            // more than the 500 to the farthest corner.
            roundedRect(cr, 22, 22, 556, 594, 24);
            cairo_clip(cr);
            for (int i = 0; i < 16; ++i) {
                const double a = i * M_PI / 8, da = M_PI / 26;
                cairo_move_to(cr, 300, 200);
                cairo_line_to(cr, 300 + 700 * std::cos(a - da), 200 + 700 * std::sin(a - da));
                cairo_line_to(cr, 300 + 700 * std::cos(a + da), 200 + 700 * std::sin(a + da));
                cairo_close_path(cr);
            }
            setColor(cr, pal::apricot, 0.16);
            cairo_fill(cr);
            cairo_restore(cr);
            return c.png(false, true);
        };
        t["Panel_Up.png"] = [] {
            Canvas c(580, 136);
            cairo_t* cr = c.cr();
            for (int side : {-1, 1}) {
                // The tails mirror with side and end at x 80 and 500, behind the body that covers
                // 50 to 530. The notch lies 22 in from the outer ends, at 26 and 554.
                const double x0 = side < 0 ? 4 : 576, x1 = side < 0 ? 80 : 500;
                cairo_move_to(cr, x0, 40);
                cairo_line_to(cr, x1, 40);
                cairo_line_to(cr, x1, 112);
                cairo_line_to(cr, x0, 112);
                cairo_line_to(cr, x0 - side * 22, 76);
                cairo_close_path(cr);
                fillShaded(cr, darken(pal::berry, 0.1), 40, 112);
                stroke(cr, kLine);
            }
            body(c, 50, 14, 480, 96, 26, pal::berry);
            return c.png(false, true);
        };
        t["Complete.png"] = [] { return word(470, 84, "Level Complete", pal::gold, 54); };
        t["Level_Failed.png"] = [] { return word(470, 84, "Level Failed", pal::peach, 54); };
        // The second star is the largest, 140 against 120 for the others.
        family(kStars, [](int k) { return star(k == 2 ? 140 : 120); });
        t["Night_Mode_Panel.png"] = [] {
            return modePanel("Night Mode", "Find them by torchlight", pal::plum, [](Canvas& c) {
                cairo_t* cr = c.cr();
                // A crescent moon: a disc with a bite cut out in a group.
                cairo_push_group(cr);
                circlePath(cr, 310, 110, 52);
                fillShaded(cr, pal::lemon, 58, 162, 0.3);
                stroke(cr, kLine);
                // Clearing erases to transparent. Within the group this bites just into the moon;
                // drawn straight on the panel it would cut a hole through it. The operator must go
                // back to the normal one before the next stroke, or that would erase as well.
                cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
                circlePath(cr, 336, 90, 44);
                cairo_fill(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
                cairo_save(cr);
                // The bite's edge gets its outline from the same circle, clipped to the moon's
                // disc plus one line width. Without the clip the rest of the circle would show in
                // the sky.
                circlePath(cr, 310, 110, 52 + kLine);
                cairo_clip(cr);
                circlePath(cr, 336, 90, 44);
                stroke(cr, kLine);
                cairo_restore(cr);
                cairo_pop_group_to_source(cr);
                cairo_paint(cr);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                const double st[4][3] = {{140, 90, 14}, {470, 80, 12}, {200, 150, 9}, {430, 150, 10}};
                for (const auto& s : st) {
                    starPath(cr, s[0], s[1], s[2], s[2] * 0.45);
                    fillShaded(cr, pal::gold, s[1] - s[2], s[1] + s[2]);
                    stroke(cr, 2);
                }
            });
        };
        // The counts in this line and the next are plain words drawn into the pictures, not taken
        // from a constant, so a change of the rules must be carried over here by hand.
        t["Computer_Mode_Panel.png"] = [] { return modePanel("Computer Mode", "Find 4 of 7 before the robot", pal::teal); };
        t["Rapid_Rush_Mode_Panel.png"] = [] { return modePanel("Rapid Rush", "7 rounds of 20 seconds", pal::orange); };
        t["Hard-Level.png"] = [] {
            return modePanel("Hard Level", "Sharpen your eyes!", pal::berry, [](Canvas& c) {
                cairo_t* cr = c.cr();
                // A flame.
                cairo_move_to(cr, 310, 165);
                cairo_curve_to(cr, 250, 150, 260, 95, 290, 60);
                cairo_curve_to(cr, 295, 95, 310, 100, 312, 40);
                cairo_curve_to(cr, 350, 80, 370, 120, 350, 150);
                cairo_curve_to(cr, 345, 160, 330, 166, 310, 165);
                cairo_close_path(cr);
                fillShaded(cr, pal::orange, 40, 165, 0.4);
                stroke(cr, kLine);
                cairo_move_to(cr, 310, 160);
                cairo_curve_to(cr, 285, 150, 290, 120, 305, 100);
                cairo_curve_to(cr, 315, 125, 335, 130, 328, 150);
                cairo_close_path(cr);
                fillShaded(cr, pal::lemon, 100, 160, 0.4);
            });
        };
        t["Robot_In_Circle.png"] = [] {
            Canvas c(170, 170);
            disc(c, 85, 85, 74, pal::teal, 8);
            circlePath(c.cr(), 85, 85, 60);
            setColor(c.cr(), pal::cream);
            cairo_fill_preserve(c.cr());
            stroke(c.cr(), kLine);
            robotFace(c.cr(), 85, 92, 96);
            return c.png(false, true);
        };
        t["Big_Watch.png"] = [] { return stopwatch(160, 176); };
        t["Difference.png"] = [] { return titleBanner(460, 120, "Difference", pal::white, pal::orange); };
        family(kRounds, [](int k) {
            return titleBanner(320, 96, "Round " + std::to_string(k), pal::white, pal::berry);
        });
        t["Night_Mode_Find_Background.png"] = [] { return nightShade(true); };
        t["Night_Mode_Find_Backgroundfull.png"] = [] { return nightShade(false); };
        t["Torch_Use.png"] = torch;
        t["Light.png"] = flash;
        // The play screen's bars, frames and counters.
        // clear: transparent rows above the bar, so a bar placed lower in a taller picture
        // keeps its top edge where it was.
        auto bar = [](int h, bool top, int clear = 0) {
            Canvas c(768, h + clear);
            cairo_t* cr = c.cr();
            // After this shift the bar is drawn from y 0 to h as if there were no clear rows. With
            // h 95 and clear 5 the picture is 100 high.
            cairo_translate(cr, 0, clear);
            cairo_rectangle(cr, 0, 0, 768, h);
            fillShaded(cr, pal::orange, 0, h, 0.22, 0.18);
            diagonalStripes(cr, 768, h, 36, 14, pal::apricot, 0.35);
            const double edge = top ? h - 4 : 4;
            cairo_move_to(cr, 0, edge);
            cairo_line_to(cr, 768, edge);
            stroke(cr, 5, pal::outline);
            cairo_move_to(cr, 0, top ? edge - 5 : edge + 5);
            cairo_line_to(cr, 768, top ? edge - 5 : edge + 5);
            stroke(cr, 3, pal::gold, 0.8);
            // The first argument is true just when no rows were left clear, as the bar then covers
            // the whole picture.
            return c.png(clear == 0, true);
        };
        t["Panel_Up_Side.png"] = [bar] { return bar(106, true); };
        // Centred at y 50, the bottom bar reaches down to the screen's edge (0 to 95).
        t["Panel_Down_Side.png"] = [bar] { return bar(95, false, 5); };
        auto frame = [] {
            // The copy spans rows 6..415 of this picture; the frame's border sits around it.
            Canvas c(768, 422);
            cairo_t* cr = c.cr();
            // The full rectangle and the rounded opening make one path, and the even-odd rule
            // fills just the rim between them. The scene stays visible through the opening.
            cairo_rectangle(cr, 0, 0, 768, 422);
            roundedRect(cr, 5, 6, 758, 410, 12);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillShaded(cr, pal::brown, 0, 422, 0.2, 0.2);
            // Dropping the path keeps the outer rectangle out of the next stroke, which is meant
            // for the opening's edge alone.
            cairo_new_path(cr);
            roundedRect(cr, 5, 6, 758, 410, 12);
            stroke(cr, 2.5, pal::outline);
            roundedRect(cr, 1, 1, 766, 420, 6);
            stroke(cr, 2, pal::gold, 0.7);
            return c.png(false, true);
        };
        t["Frame_Up_Part.png"] = frame;
        t["Frame_Down_Part.png"] = frame;
        t["Numeric_Panel.png"] = [] {
            Canvas c(140, 58);
            body(c, 6, 5, 128, 46, 23, pal::cream, 4);
            return c.png(false, true);
        };
        family(kFoundCounts, [](int n) {
            Canvas c(100, 44);
            // The count is centred at x 37, 13 left of the middle, and Numeric_Sequence_77.png
            // puts its "/7" at 63, 13 right of it, in a picture of the same size. Laid over each
            // other at one point they read as one text, such as 3/7.
            label(c.cr(), std::to_string(n), 37, 22, 32, pal::coral, pal::outline, 4.5);
            return c.png(false, true);
        });
        t["Numeric_Sequence_77.png"] = [] {
            Canvas c(100, 44);
            label(c.cr(), "/7", 63, 22, 30, pal::orange, pal::outline, 4.5);
            return c.png(false, true);
        };
        t["Empty_Icon.png"] = [] {
            Canvas c(52, 52);
            cairo_t* cr = c.cr();
            // The circle has the centre and radius that slot uses, so the empty socket and the
            // filled icons can take each other's place without a shift.
            circlePath(cr, 26, 26, 21);
            fillShaded(cr, hex(0xE9C9A4), 5, 47, 0.0, 0.15);
            stroke(cr, kLine);
            circlePath(cr, 26, 27, 15);
            setColor(cr, darken(hex(0xE9C9A4), 0.2), 0.6);
            cairo_fill(cr);
            label(cr, "?", 26, 27, 20, pal::cream, darken(hex(0xE9C9A4), 0.45), 3);
            return c.png(false, true);
        };
        t["Right_Icon.png"] = [] {
            Canvas c(52, 52);
            slot(c, pal::green);
            checkMark(c.cr(), 26, 27, 22);
            return c.png(false, true);
        };
        t["Computer_Icon.png"] = [] {
            Canvas c(52, 52);
            slot(c, pal::teal);
            robotFace(c.cr(), 26, 28, 30);
            return c.png(false, true);
        };
        t["rapidrushclose.png"] = [] {
            Canvas c(52, 52);
            slot(c, pal::red);
            crossMark(c.cr(), 26, 26, 18);
            return c.png(false, true);
        };
        t["Mark.png"] = [] {  // a glint over a filled slot
            Canvas c(52, 52);
            cairo_t* cr = c.cr();
            circlePath(cr, 26, 26, 23);
            // The ring covers 21.5 to 24.5 from the centre, so it lies around the edge of a slot,
            // whose disc has a radius of 21.
            cairo_set_line_width(cr, 3);
            setColor(cr, pal::gold, 0.9);
            cairo_stroke(cr);
            starPath(cr, 41, 11, 9, 3, 4, 0);
            setColor(cr, pal::white);
            cairo_fill_preserve(cr);
            stroke(cr, 1.5, pal::gold);
            return c.png(false, true);
        };
        family(kCountdown, countdownFrame);
        // The pause button is 96 points across, as a fingertip is on a phone's screen.
        t["Pause_Button.png"] = [] {
            Canvas c(kPauseSize, kPauseSize);
            // The disc is centred 1 above the middle, at y 47. The bars of Pause_Icon.png run from
            // y 31 to 63 and the triangle of Play_Icon.png is centred at 47 too, so either icon
            // fits over this button when the pictures share one point.
            disc(c, kPauseSize / 2.0, kPauseSize / 2.0 - 1, 36, pal::coral);
            return c.png(false, true);
        };
        t["Pause_Icon.png"] = [] {
            Canvas c(kPauseSize, kPauseSize);
            for (double dx : {-9.0, 9.0}) {
                roundedRect(c.cr(), kPauseSize / 2.0 + dx - 6, kPauseSize / 2.0 - 17, 12, 32, 4);
                outlinedWhite(c.cr(), 2.5);
            }
            return c.png(false, true);
        };
        t["Play_Icon.png"] = [] {
            Canvas c(kPauseSize, kPauseSize);
            playSign(c.cr(), kPauseSize / 2.0 + 2, kPauseSize / 2.0 - 1, 40);
            return c.png(false, true);
        };
        t["Cancel_Button.png"] = [] {
            Canvas c(60, 60);
            disc(c, 30, 30, 24, pal::red, 3);
            crossMark(c.cr(), 30, 30, 20);
            return c.png(false, true);
        };
        t["Robot_In_Panel.png"] = [] {
            Canvas c(50, 50);
            disc(c, 25, 25, 22, pal::teal, 2);
            robotFace(c.cr(), 25, 27, 30);
            return c.png(false, true);
        };
        t["Life_Heart_Back_Part.png"] = [] { return heart(0); };
        t["Life_Heart_Front_Part.png"] = [] { return heart(1); };
        t["Life_Heart_Left_Part.png"] = [] { return heart(2); };
        t["Life_Heart_Right_Part.png"] = [] { return heart(3); };
        t["Level_Box.png"] = [] {
            // "Level" on the left; the light window on the right holds the level number,
            // which the screen writes 47 units right of the box's centre.
            Canvas c(156, 54);
            body(c, 4, 4, 148, 44, 22, pal::berry, 4);
            cairo_t* cr = c.cr();
            // The window and the body are both centred at y 26, and so is the word, which has the
            // 96 units left of the window to itself.
            roundedRect(cr, 100, 9, 48, 34, 16);
            setColor(cr, pal::cream);
            cairo_fill_preserve(cr);
            stroke(cr, 2.5);
            label(cr, "Level", 52, 26, 22, pal::white, pal::outline, 4);
            return c.png(false, true);
        };
        // As wide as the pause button; no taller than the bottom bar.
        t["Hint_Bulb.png"] = [] {
            Canvas c(kPauseSize, 84);
            bulb(c.cr(), kPauseSize / 2.0, 38, 70);
            return c.png(false, true);
        };
        t["Hint_Bulb_Light.png"] = [] {
            Canvas c(100, 100);
            cairo_pattern_t* g = cairo_pattern_create_radial(50, 44, 6, 50, 44, 50);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.75);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.4, 0);
            cairo_set_source(c.cr(), g);
            cairo_paint(c.cr());
            cairo_pattern_destroy(g);
            return c.png();
        };
        t["Hint_Numeric_Round.png"] = [] {
            Canvas c(34, 34);
            // A shadow of 0 makes disc skip it, so the small badge stays flat. The numbers in the
            // next family are drawn in pictures of the same size, centred at 17 like this disc.
            disc(c, 17, 17, 14, pal::berry, 0);
            return c.png(false, true);
        };
        family(kHintCounts, [](int n) {
            Canvas c(34, 34);
            label(c.cr(), std::to_string(n), 17, 17, n >= 10 ? 15 : 18, pal::white, pal::outline, 3);
            return c.png(false, true);
        });
        t["Timer.png"] = [] {
            Canvas c(80, 40);
            roundedRect(c.cr(), 3, 3, 74, 34, 15);
            fillShaded(c.cr(), pal::cream, 3, 37, 0.5, 0.08);
            stroke(c.cr(), 2.5);
            return c.png(false, true);
        };
        t["clock-part.png"] = [] {
            // The face is centred 3.6 units below the picture's centre, on the hands' pivot.
            Canvas c(62, 68);
            cairo_t* cr = c.cr();
            // The bells come before the face, which covers their inner parts: their centres are
            // about 29 from the face's centre, less than the two radii of 27 and 8 together.
            for (int side : {-1, 1}) {
                circlePath(cr, 31 + side * 17, 14, 8);
                fillShaded(cr, pal::gold, 6, 22);
                stroke(cr, 2.5);
            }
            disc(c, 31, 37.6, 27, pal::coral, 2);
            circlePath(cr, 31, 37.6, 21);
            fillShaded(cr, pal::cream, 16, 58, 0.5, 0.05);
            stroke(cr, 2);
            for (int i = 0; i < 12; ++i) {
                const double a = i * M_PI / 6;
                cairo_move_to(cr, 31 + 17 * std::cos(a), 37.6 + 17 * std::sin(a));
                cairo_line_to(cr, 31 + 19.5 * std::cos(a), 37.6 + 19.5 * std::sin(a));
                stroke(cr, 1.5);
            }
            return c.png(false, true);
        };
        t["Clock_Minutes_Hand.png"] = [] {
            // Turned about its bottom left corner.
            Canvas c(5, 19);
            // The shape fills the picture to its edges, so the picture's corner is also the end of
            // the hand; a margin would move the hand off its pivot.
            roundedRect(c.cr(), 0, 0, 5, 19, 2.5);
            setColor(c.cr(), pal::outline);
            cairo_fill(c.cr());
            return c.png(false, true);
        };
        t["Clock_Hour_Hand.png"] = [] {
            Canvas c(5, 12);
            roundedRect(c.cr(), 0, 0, 5, 12, 2.5);
            setColor(c.cr(), pal::berry);
            cairo_fill_preserve(c.cr());
            stroke(c.cr(), 1);
            return c.png(false, true);
        };
        t["Clock_Round.png"] = [] {
            Canvas c(10, 10);
            circlePath(c.cr(), 5, 5, 4);
            setColor(c.cr(), pal::gold);
            cairo_fill_preserve(c.cr());
            stroke(c.cr(), 1.5);
            return c.png(false, true);
        };
        t["clickincircle.png"] = [] {
            Canvas c(42, 42);
            // The radius stops half a pixel short of the edge, which leaves room for the smoothed
            // rim.
            circlePath(c.cr(), 21, 21, 20.5);
            setColor(c.cr(), pal::coral, 0.55);
            cairo_fill(c.cr());
            return c.png();
        };
        // Both marker families share one drawing and differ just in colour, so a change to the
        // ring or to its growth applies to the green and the red ones alike.
        family(kMarkers, [](int k) { return markerFrame(k, pal::green); });
        family(kRedMarkers, [](int k) { return markerFrame(k, pal::red); });
        return t;
    }();
    return table;
}

}  // namespace art
