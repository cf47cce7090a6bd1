// The fifty level pictures and the rapid rush objects. Each picture holds two copies of one
// scene; the seven differences of the level table are drawn into the copies inside their
// marker boxes, and everywhere else the copies are the same pixels.
//
// Index: [Randomness] [Themes and backgrounds] [Building a scene] [Rendering]
//        [Checking the differences] [Pools of today's puzzle] [Producers]
#include "AssetList.h"
#include "ColourVision.h"
#include "LevelArt.h"
#include "PngEncoder.h"
#include "Producers.h"
#include "SceneItems.h"
#include "level/Chapters.h"
#include "level/DailyPoolFiles.h"
#include "level/LevelLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace art {
namespace {

using levelart::kCopyHeight;
using levelart::kPictureWidth;
constexpr int kCopyWidth = kPictureWidth;
using colourvision::Vision;

// [Randomness] -------------------------------------------------------------------------
// A fixed generator (splitmix64), so every machine draws the same scenes.
struct Random {
    // Moves on with each draw, so a value depends on how many draws came before it. Adding,
    // removing or reordering a draw changes everything taken later from the same generator.
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 12345) {}
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, so the result lies in [0, 1) and
    // cannot round up to 1.
    double uniform() { return double(next() >> 11) / double(1ull << 53); }
    double range(double a, double b) { return a + (b - a) * uniform(); }
    // Gives 0 to n - 1, and n must be above zero because the modulo divides by it. For the same
    // reason pick needs a list with at least one entry.
    int below(int n) { return int(next() % uint64_t(n)); }
    template <class T> const T& pick(const std::vector<T>& v) { return v[std::size_t(below(int(v.size())))]; }
};

// [Themes and backgrounds] -------------------------------------------------------------

enum class Zone { Sky, Water, Ground, Wall, Floor };

// A strip stores no end: it reaches to the top of the next band, or to the bottom of the copy for
// the last one. bandAt depends on that.
struct Band {
    double top;  // copy y where the band starts
    Zone zone;
    std::vector<Kind> kinds;
};

// What tells two visits to the same theme apart. The paint functions move their props by the
// variant and scatter small details by the seed, and most take the light from the two sky colours.
struct Look {
    int variant;     // 0..3 within the theme
    uint64_t seed;
    Rgb skyTop, skyBottom;
};

// The bands must be in rising order of top, with at least one entry, because bandAt keeps the last
// band whose top has been reached. A theme with shelves also needs shelfKinds, since buildScene
// picks from that list as soon as shelves is not empty.
struct Theme {
    const char* name;
    // Has to give the same pixels each time it gets the same Look. renderCopies paints the
    // background a second time for the changed regions and pastes them over the base, so any
    // variation would show as an extra difference.
    void (*paint)(cairo_t*, const Look&);
    std::vector<Band> bands;  // from the top of the copy down
    std::vector<Kind> hosts;  // large objects whose detail can change
    std::vector<double> shelves = {};       // copy y of the top of each wall shelf
    std::vector<Kind> shelfKinds = {};      // small things that stand on them
};

// Only sets the source of the context; the caller adds the path and fills it. Colour a lies at y0
// and b at y1, and beyond these the end colours carry on.
void linear(cairo_t* cr, double y0, double y1, Rgb a, Rgb b) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    // Gives up this function's own reference. The context took another in cairo_set_source, so the
    // gradient lives on for as long as it is the source.
    cairo_pattern_destroy(g);
}

// Spans the full width of the copy. cairo_fill clears the path, so a caller that wants an outline
// too must add the rectangle again, as kitchen does along its counter edge.
void rect(cairo_t* cr, double y0, double y1, Rgb a, Rgb b) {
    cairo_rectangle(cr, 0, y0, kCopyWidth, y1 - y0);
    linear(cr, y0, y1, a, b);
    cairo_fill(cr);
}

void outlineStroke(cairo_t* cr, double w = 2.5, double alpha = 0.8) {
    stroke(cr, w, pal::outline, alpha);
}

// A row of rounded hills whose tops lie around 'base'.
void hills(cairo_t* cr, double base, double height, int count, Rgb col, uint64_t seed, double bottom = kCopyHeight) {
    // Seeded on its own rather than sharing a generator, so a ridge keeps its shape whatever else
    // the theme draws before it.
    Random r(seed);
    const double w = double(kCopyWidth) / count;
    // Starts 10 to 60 % of a hill's width left of the copy, so the first hill is cut by the edge
    // at a place that changes with the seed.
    double x = -w * r.range(0.1, 0.6);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, base);
    // Runs on until the ridge ends a full average hill beyond the right edge. The closing vertical
    // side and its outline then fall outside the copy, as they do on the left.
    while (x < kCopyWidth + w) {
        const double ww = w * r.range(0.8, 1.3), hh = height * r.range(0.6, 1.2);
        // Both control points lie hh above the base, and such a curve rises to three quarters of
        // that. With height 50 and a factor of 1.2, hh is 60 and the crest stands 45 above the
        // base.
        cairo_curve_to(cr, x + ww * 0.2, base - hh, x + ww * 0.8, base - hh, x + ww, base);
        x += ww;
    }
    cairo_line_to(cr, x, bottom);
    cairo_close_path(cr);
    fillShaded(cr, col, base - height, bottom, 0.15, 0.12);
    outlineStroke(cr, 2.5, 0.55);
}

void sunDisc(cairo_t* cr, double x, double y, double r) {
    // The glow is at full strength up to half the disc's radius and fades to zero alpha at 2.6
    // radii. The circle filled with it has that same radius, so no rim shows.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.5, x, y, r * 2.6);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r * 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillShaded(cr, pal::gold, y - r, y + r, 0.4, 0.05);
    outlineStroke(cr, 2.5, 0.7);
}

// Goes through drawItem like the clouds placed as items, so both come from one drawing.
void puff(cairo_t* cr, double x, double y, double s, Rgb col = pal::white) {
    Item c;
    c.kind = Kind::Cloud;
    c.x = x, c.y = y, c.size = s, c.color = col;
    drawItem(cr, c);
}

// Something far away in the background: small and paled towards the sky.
void farProp(cairo_t* cr, Kind kind, double x, double y, double size, Rgb color, Rgb accent, Rgb haze,
             double paleness = 0.3, bool flip = false) {
    // This item is painted into the background and never enters the Scene. The filler search knows
    // nothing of it, so fillers and differences may stand in front of it.
    Item it;
    it.kind = kind;
    it.x = x, it.y = y, it.size = size;
    it.color = mix(color, haze, paleness);
    it.accent = mix(accent, haze, paleness);
    it.flip = flip;
    drawItem(cr, it);
}

// The depth cue depends on bottom lying below top, since their distance is a divisor.
void tufts(cairo_t* cr, double top, double bottom, Rgb col, uint64_t seed, int n) {
    Random r(seed);
    for (int i = 0; i < n; ++i) {
        const double x = r.range(0, kCopyWidth), y = r.range(top + 8, bottom);
        // Blades grow towards the viewer, from about 3 at the top edge to 8 at the bottom. Halfway
        // down s is 5.5, and the middle blade is then 1.8 * 5.5, or about 10 pixels, high.
        const double s = 3 + 5 * (y - top) / (bottom - top);
        cairo_move_to(cr, x - s, y);
        cairo_line_to(cr, x - s * 0.4, y - s * 1.4);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + s * 0.2, y - s * 1.8);
        cairo_move_to(cr, x + s, y);
        cairo_line_to(cr, x + s * 0.6, y - s * 1.3);
    }
    // One stroke for the whole path paints crossing blades once. Stroked one by one at 0.55 alpha,
    // they would darken where they cross.
    stroke(cr, 1.6, col, 0.55);
}

// Works from the back to the front, like the other outdoor themes: each layer covers the lower
// part of the one before. A step moved up or down would hide things or leave their feet showing.
void meadow(cairo_t* cr, const Look& k) {
    rect(cr, 0, 170, k.skyTop, k.skyBottom);
    sunDisc(cr, 110 + k.variant * 190, 48, 26);
    puff(cr, 420 - k.variant * 60, 40, 44);
    puff(cr, 640, 80, 34);
    hills(cr, 150, 50, 4, mix(pal::leaf, pal::sky, 0.35), k.seed);
    // Shuffles the house between four places so that it doesn't simply slide along with the
    // variant: 270, 90, 630 and 450 for variants 0 to 3.
    const double houseX = 90 + ((k.variant * 3 + 1) % 4) * 180.0;
    farProp(cr, Kind::House, houseX, 128, 58, pal::cream, pal::berry, k.skyBottom, 0.25, k.variant % 2);
    // The trees follow the house and wrap round at 760. With the house at 270 they stand at 360,
    // 570 and, from 780, at 20, each a little higher and smaller than the last.
    for (int i = 0; i < 3; ++i)
        farProp(cr, Kind::Tree, std::fmod(houseX + 90 + i * 210.0, 760), 138 - i * 3, 52 - i * 6, pal::leaf, pal::gold,
                k.skyBottom, 0.3);
    hills(cr, 175, 40, 3, pal::leaf, k.seed + 1);
    rect(cr, 180, kCopyHeight, hex(0x8CC466), hex(0x6AA84F));
    // The path is 30 pixels wide at the horizon and 90 at the bottom edge, which makes it run into
    // the distance. Only its far end moves with the variant.
    cairo_move_to(cr, 300 + k.variant * 40, 180);
    cairo_curve_to(cr, 260, 260, 470, 300, 380, kCopyHeight);
    cairo_line_to(cr, 470, kCopyHeight);
    cairo_curve_to(cr, 540, 300, 330, 250, 330 + k.variant * 40, 180);
    cairo_close_path(cr);
    fillShaded(cr, pal::peach, 180, kCopyHeight, 0.2, 0.1);
    outlineStroke(cr, 2, 0.35);
    tufts(cr, 180, kCopyHeight, pal::moss, k.seed + 2, 70);
}

void beach(cairo_t* cr, const Look& k) {
    rect(cr, 0, 135, k.skyTop, k.skyBottom);
    sunDisc(cr, 640 - k.variant * 150, 44, 28);
    puff(cr, 180, 50, 40);
    puff(cr, 420, 30, 30);
    // Begins 3 pixels above the end of the sky, so no unpainted line can open between the two.
    rect(cr, 132, 215, hex(0x4FB3BF), hex(0x2E8FA0));
    for (int row = 0; row < 4; ++row)
        for (int x = (row % 2) * 40; x < kCopyWidth; x += 80) {
            // The rows lie 18 pixels apart, and odd ones start 40 pixels in, half the step of 80,
            // so the wave marks are staggered like bricks.
            const double y = 145 + row * 18;
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 10, y - 5, x + 20, y - 5, x + 30, y);
        }
    stroke(cr, 2, pal::white, 0.55);
    // Two boats in even variants and three in odd ones, with every second boat turned round.
    for (int i = 0; i < 2 + k.variant % 2; ++i)
        farProp(cr, Kind::Sailboat, 120 + i * 230 + k.variant * 50, 128, 30, pal::coral, pal::cream, k.skyBottom, 0.35, i % 2);
    farProp(cr, Kind::Tower, k.variant % 2 ? 60 : 708, 104, 70, pal::cream, pal::red, k.skyBottom, 0.2);
    cairo_move_to(cr, 0, 215);
    // Each step of 48 pixels bends up to the control at 205 and then down to the one at 225, so
    // the shoreline waves around 215. The last step ends past the right edge before the outline
    // turns down to the corner.
    for (int x = 0; x <= kCopyWidth; x += 48) cairo_curve_to(cr, x + 12, 205, x + 36, 225, x + 48, 215);
    cairo_line_to(cr, kCopyWidth, kCopyHeight);
    cairo_line_to(cr, 0, kCopyHeight);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xF6D9A8), 210, kCopyHeight, 0.25, 0.1);
    outlineStroke(cr, 2.2, 0.5);
    Random r(k.seed);
    for (int i = 0; i < 60; ++i) {
        cairo_arc(cr, r.range(0, kCopyWidth), r.range(230, kCopyHeight), r.range(1, 2.2), 0, 2 * M_PI);
        setColor(cr, pal::brown, 0.25);
        cairo_fill(cr);
    }
}

void forest(cairo_t* cr, const Look& k) {
    rect(cr, 0, 170, k.skyTop, k.skyBottom);
    puff(cr, 150 + k.variant * 70, 35, 36);
    Random r(k.seed);
    // The far row comes first and is paled towards the sky; the near row then covers it in full
    // colour, starting 30 pixels further right so the trunks don't line up.
    for (int layer = 0; layer < 2; ++layer)
        for (double x = -20 + layer * 30; x < kCopyWidth + 40; x += r.range(48, 70)) {
            Item t;
            t.kind = Kind::PineTree;
            t.size = r.range(110, 150) - layer * 20;
            // An item's y is its centre, so subtracting half the size puts the feet of a row on
            // one line whatever the height: 190 for the far row and 210 for the near one. The
            // ground painted later from 185 hides those feet.
            t.x = x, t.y = 150 + layer * 20 - t.size / 2 + 40;
            t.color = layer ? hex(0x4F8A3C) : mix(hex(0x4F8A3C), pal::sky, 0.35);
            drawItem(cr, t);
        }
    // The second variant has no hut, so that visit to the forest looks emptier.
    if (k.variant != 1)
        farProp(cr, Kind::House, 160 + k.variant * 170, 160, 64, pal::brown, pal::berry, k.skyBottom, 0.2, k.variant == 2);
    rect(cr, 185, kCopyHeight, hex(0x7FB35A), hex(0x5C9444));
    tufts(cr, 185, kCopyHeight, pal::moss, k.seed + 1, 80);
    for (int i = 0; i < 12; ++i) {
        cairo_arc(cr, r.range(0, kCopyWidth), r.range(200, kCopyHeight), r.range(2, 4), 0, 2 * M_PI);
        setColor(cr, pal::lemon, 0.6);
        cairo_fill(cr);
    }
}

void orchard(cairo_t* cr, const Look& k) {
    rect(cr, 0, 160, k.skyTop, k.skyBottom);
    sunDisc(cr, 680 - k.variant * 260, 50, 24);
    puff(cr, 300, 45, 40);
    hills(cr, 140, 46, 3, mix(pal::leaf, pal::sky, 0.3), k.seed);
    farProp(cr, Kind::House, 560 - k.variant * 150, 122, 70, pal::red, pal::brown, k.skyBottom, 0.2);
    for (int i = 0; i < 4; ++i)
        farProp(cr, Kind::Tree, 40 + i * 190 + k.variant * 37, 128, 46, pal::leaf, pal::red, k.skyBottom, 0.25);
    rect(cr, 160, kCopyHeight, hex(0x9CCB6B), hex(0x74AD4E));
    // A fence along the back of the field.
    for (int x = 6; x < kCopyWidth; x += 26) {
        // Collects all pickets into one path, each 12 wide with its point at 152. The fill after
        // the loop then shades them with one gradient.
        cairo_move_to(cr, x, 190);
        cairo_line_to(cr, x, 160);
        cairo_line_to(cr, x + 6, 152);
        cairo_line_to(cr, x + 12, 160);
        cairo_line_to(cr, x + 12, 190);
        cairo_close_path(cr);
    }
    fillShaded(cr, pal::cream, 152, 190, 0.3, 0.1);
    outlineStroke(cr, 1.8, 0.8);
    // The two rails come after the pickets and so run across their front. Their lower edges are at
    // 173 and 187, inside the picket height.
    cairo_rectangle(cr, 0, 166, kCopyWidth, 7);
    cairo_rectangle(cr, 0, 180, kCopyWidth, 7);
    fillShaded(cr, pal::peach, 166, 187, 0.2, 0.1);
    outlineStroke(cr, 1.8, 0.8);
    tufts(cr, 195, kCopyHeight, pal::moss, k.seed + 1, 70);
}

void lakePark(cairo_t* cr, const Look& k) {
    rect(cr, 0, 150, k.skyTop, k.skyBottom);
    sunDisc(cr, 90 + k.variant * 220, 40, 22);
    puff(cr, 560, 40, 42);
    Random r(k.seed);
    for (double x = 10; x < kCopyWidth; x += r.range(60, 90)) {
        // With y growing downwards, the arc from pi to 2 pi passes over the top, giving a half
        // round bush whose flat side rests on 140, where the grass begins.
        cairo_arc(cr, x, 140, r.range(26, 38), M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillShaded(cr, mix(pal::moss, pal::sky, 0.25), 100, 140, 0.2, 0.1);
        outlineStroke(cr, 2, 0.5);
    }
    rect(cr, 140, kCopyHeight, hex(0x8FC76A), hex(0x6BA84E));
    farProp(cr, Kind::House, 640 - k.variant * 210, 150, 44, pal::peach, pal::coral, k.skyBottom, 0.2, k.variant % 2);
    // The lake across the middle of the park.
    cairo_move_to(cr, 0, 175);
    // The theme's bands follow these shores: water from 178 and ground again from 262. Whoever
    // moves the lake must move the bands too, or ducks would land on grass and flowers in the
    // water.
    cairo_curve_to(cr, 200, 160, 560, 170, kCopyWidth, 178);
    cairo_line_to(cr, kCopyWidth, 262);
    cairo_curve_to(cr, 520, 282, 240, 268, 0, 255);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x5CB8C9), 165, 280, 0.2, 0.1);
    outlineStroke(cr, 2.4, 0.7);
    // The glints keep to rows 190 to 245, well inside both curved shores, so none is drawn on the
    // grass.
    for (int i = 0; i < 14; ++i) {
        const double x = r.range(20, 740), y = r.range(190, 245);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + r.range(14, 30), y);
    }
    stroke(cr, 2, pal::white, 0.6);
    tufts(cr, 270, kCopyHeight, pal::moss, k.seed + 1, 50);
}

void tiles(cairo_t* cr, double y0, double y1, double step, Rgb a, Rgb b) {
    for (double y = y0; y < y1; y += step)
        for (double x = 0; x < kCopyWidth; x += step) {
            // Each tile is drawn one pixel in on every side, which leaves the joints. The last row
            // is cut at y1: with a step of 32 and a wall of 175, it starts at 160 and its tiles
            // are min(32, 15) - 2 = 13 high.
            cairo_rectangle(cr, x + 1, y + 1, step - 2, std::min(step, y1 - y) - 2);
            // Column plus row, odd or even, gives the chequered pattern.
            setColor(cr, (int(x / step) + int(y / step)) % 2 ? a : b);
            cairo_fill(cr);
        }
}

void planks(cairo_t* cr, double y0, double y1, Rgb col) {
    rect(cr, y0, y1, lighten(col, 0.1), darken(col, 0.1));
    // The gap between joints grows with the distance from the top, so the boards seem to come
    // nearer. The first joint is 22 below y0, the second 28.64 further on, and the third another
    // 32.08.
    for (double y = y0 + 22; y < y1; y += 26 + (y - y0) * 0.12) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kCopyWidth, y);
    }
    stroke(cr, 1.6, darken(col, 0.35), 0.6);
}

// A wooden wall shelf whose top is at y, with two brackets.
void shelf(cairo_t* cr, double y, double x0, double x1) {
    // The top of the board must equal an entry in the theme's shelves list, because buildScene
    // stands things on that number and not on anything drawn here.
    cairo_rectangle(cr, x0, y, x1 - x0, 10);
    fillShaded(cr, pal::brown, y, y + 10, 0.2, 0.1);
    outlineStroke(cr, 2);
    // A bracket is 12 wide, so x1 - 52 makes the right one end 40 pixels before the end of the
    // board, matching the 40 on the left.
    for (double x : {x0 + 40, x1 - 52}) {
        cairo_move_to(cr, x, y + 10);
        cairo_line_to(cr, x + 12, y + 10);
        cairo_line_to(cr, x + 6, y + 24);
        cairo_close_path(cr);
        fillShaded(cr, pal::brown, y + 10, y + 24);
        outlineStroke(cr, 1.6);
    }
}

void kitchen(cairo_t* cr, const Look& k) {
    tiles(cr, 0, 175, 32, hex(0xFFF1DC), mix(hex(0xFFE1BE), k.skyTop, 0.15));
    farProp(cr, Kind::ShopWindow, 130 + k.variant * 170, 100, 110, k.variant % 2 ? pal::coral : pal::teal, pal::brown,
            pal::cream, 0.1);
    // These two heights, 62 and 132, are repeated in the kitchen's shelves list in chapterThemes.
    // The boards come after the window and so pass in front of it.
    shelf(cr, 62, 40 + k.variant * 20, 728 - k.variant * 30);
    shelf(cr, 132, 20, 748);
    rect(cr, 175, 190, hex(0xC98B5A), hex(0xA86D42));
    // Adds the strip a second time for its outline, as rect has already used up the path.
    cairo_rectangle(cr, 0, 175, kCopyWidth, 15);
    outlineStroke(cr, 2.4);
    planks(cr, 190, kCopyHeight, hex(0xE3B07E));
}

void livingRoom(cairo_t* cr, const Look& k) {
    const Rgb wall = mix(pal::peach, k.skyTop, 0.2);
    rect(cr, 0, 215, lighten(wall, 0.2), wall);
    for (int x = 0; x < kCopyWidth; x += 36) {
        cairo_rectangle(cr, x, 0, 14, 215);
        setColor(cr, pal::white, 0.22);
        cairo_fill(cr);
    }
    rect(cr, 200, 215, pal::cream, hex(0xE9D2B5));
    cairo_rectangle(cr, 0, 200, kCopyWidth, 15);
    outlineStroke(cr, 2);
    farProp(cr, Kind::ShopWindow, 560 - k.variant * 120, 104, 130, k.variant % 2 ? pal::berry : pal::teal, pal::brown,
            pal::cream, 0.1);
    planks(cr, 215, kCopyHeight, hex(0xC98B5A));
    // A rug in the middle of the floor.
    cairo_save(cr);
    // Builds the rug from a unit circle stretched to half axes of 260 and 60. The state is
    // restored before the stroke, because the pen is also stretched by the current matrix and the
    // outline would otherwise be thicker at the sides.
    cairo_translate(cr, 384, 320);
    cairo_scale(cr, 260, 60);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillShaded(cr, k.variant % 2 ? pal::coral : pal::teal, 260, 380, 0.2, 0.1);
    outlineStroke(cr, 2.2, 0.7);
    cairo_save(cr);
    cairo_translate(cr, 384, 320);
    cairo_scale(cr, 220, 44);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    stroke(cr, 3, pal::cream, 0.6);
}

void toyRoom(cairo_t* cr, const Look& k) {
    rect(cr, 0, 210, mix(pal::lavender, k.skyTop, 0.2), lighten(pal::lavender, 0.3));
    Random r(k.seed);
    for (int i = 0; i < 26; ++i) {
        cairo_save(cr);
        cairo_translate(cr, r.range(0, kCopyWidth), r.range(10, 195));
        // The star is drawn around the origin, so the translation alone decides its place, and
        // restoring the state keeps the next star from being moved by this one as well.
        starPath(cr, 0, 0, 7, 3);
        cairo_restore(cr);
        setColor(cr, pal::white, 0.45);
        cairo_fill(cr);
    }
    rect(cr, 210, kCopyHeight, hex(0xF2C68C), hex(0xDDA567));
    for (int x = -200; x < kCopyWidth + 200; x += 60) {
        cairo_move_to(cr, x, kCopyHeight);
        // Pulls each board line towards the vanishing side at x = 384, keeping 35 % of its
        // distance. A line at 100 on the bottom edge meets the wall at 384 - 284 * 0.35 = 284.6.
        // The loop starts well outside the copy so slanted lines fill the corners too.
        cairo_line_to(cr, 384 + (x - 384) * 0.35, 210);
    }
    stroke(cr, 1.5, pal::brown, 0.3);
    cairo_rectangle(cr, 0, 204, kCopyWidth, 10);
    fillShaded(cr, pal::cream, 204, 214);
    outlineStroke(cr, 2);
}

void townStreet(cairo_t* cr, const Look& k) {
    rect(cr, 0, 250, k.skyTop, k.skyBottom);
    puff(cr, 120 + k.variant * 90, 26, 32);
    Random r(k.seed);
    const Rgb fronts[] = {pal::coral, pal::apricot, pal::rose, pal::peach, pal::lavender, pal::gold};
    double x = -10;
    int i = 0;
    while (x < kCopyWidth) {
        // House widths and roof heights come from the seed. The row starts 10 pixels outside the
        // left edge and the loop runs until it has passed the right one, so no gap is left at
        // either end.
        const double w = r.range(110, 150), top = r.range(40, 90);
        cairo_rectangle(cr, x, top, w, 250 - top);
        // Steps through six colours, so next-door houses differ, and the variant moves the
        // starting point along the list.
        fillShaded(cr, fronts[(i + k.variant) % 6], top, 250, 0.15, 0.1);
        outlineStroke(cr, 2.4);
        cairo_rectangle(cr, x - 4, top - 10, w + 8, 12);
        fillShaded(cr, darken(fronts[(i + k.variant) % 6], 0.25), top - 10, top + 2);
        outlineStroke(cr, 2);
        // Awning over the shop floor.
        for (int s = 0; s < 5; ++s) {
            // Five equal stripes share the width of the house less 8 pixels at each side. The
            // frame around them is added once afterwards, so there are no lines between stripes.
            cairo_rectangle(cr, x + 8 + s * (w - 16) / 5, 196, (w - 16) / 5, 14);
            setColor(cr, s % 2 ? pal::cream : darken(fronts[(i + 2) % 6], 0.1));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, x + 8, 196, w - 16, 14);
        outlineStroke(cr, 1.8);
        x += w;
        ++i;
    }
    rect(cr, 250, 300, hex(0xE7D3BC), hex(0xD4BCA1));
    for (int px = 0; px < kCopyWidth; px += 48) {
        // The paving joints lean 16 pixels to the left on their way down, which sets the pavement
        // off from the flat house fronts.
        cairo_move_to(cr, px, 250);
        cairo_line_to(cr, px - 16, 300);
    }
    stroke(cr, 1.5, pal::brown, 0.3);
    rect(cr, 300, kCopyHeight, hex(0x8B7A86), hex(0x6E5F6B));
    cairo_rectangle(cr, 0, 298, kCopyWidth, 6);
    fillShaded(cr, pal::cream, 298, 304);
    for (int px = 10; px < kCopyWidth; px += 90) {
        cairo_rectangle(cr, px, 352, 46, 6);
        setColor(cr, pal::cream, 0.85);
        cairo_fill(cr);
    }
}

void bakery(cairo_t* cr, const Look& k) {
    rect(cr, 0, 185, mix(pal::cream, k.skyTop, 0.15), hex(0xF9DDBA));
    for (int x = 0; x < kCopyWidth; x += 64) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 185);
    }
    stroke(cr, 1.4, pal::apricot, 0.5);
    // Bunting across the top.
    cairo_move_to(cr, 0, 10);
    cairo_curve_to(cr, 250, 40, 520, 40, kCopyWidth, 10);
    stroke(cr, 1.5, pal::outline, 0.7);
    for (int i = 0; i < 16; ++i) {
        // Follows the string exactly: a curve with heights 10, 40, 40 and 10 has y = 10 + 90t(1 -
        // t), which is 32.5 at the middle. The extra pixel hangs the flag just below the line.
        // Changing the curve above means working this formula out again.
        const double t = (i + 0.5) / 16, x = t * kCopyWidth, y = 10 + 90 * t * (1 - t) + 1;
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x + 14, y);
        cairo_line_to(cr, x, y + 22);
        cairo_close_path(cr);
        const Rgb c[] = {pal::coral, pal::gold, pal::teal, pal::rose};
        fillShaded(cr, c[(i + k.variant) % 4], y, y + 22);
        outlineStroke(cr, 1.5);
    }
    // The height 128 must match the bakery's entry in shelves, or its cupcakes would float or sink
    // into the wood.
    shelf(cr, 128, 30, 738);
    rect(cr, 185, 215, hex(0xB9784D), hex(0x9A5F38));
    cairo_rectangle(cr, 0, 185, kCopyWidth, 30);
    outlineStroke(cr, 2.4);
    rect(cr, 215, kCopyHeight, hex(0xFBE3C6), hex(0xF0C99B));
    for (int x = 0; x < kCopyWidth; x += 96) {
        cairo_rectangle(cr, x + 8, 232, 80, 160);
        outlineStroke(cr, 2, 0.35);
    }
}

void space(cairo_t* cr, const Look& k) {
    rect(cr, 0, kCopyHeight, hex(0x3B2352), hex(0x7A3E62));
    Random r(k.seed);
    for (int i = 0; i < 90; ++i) {
        // Stars may fall as low as 320, behind the horizon, because the ground painted later
        // covers those that lie too deep.
        cairo_arc(cr, r.range(0, kCopyWidth), r.range(0, 320), r.range(0.8, 2.2), 0, 2 * M_PI);
        setColor(cr, pal::lemon, r.range(0.4, 0.9));
        cairo_fill(cr);
    }
    farProp(cr, Kind::Planet, 120 + k.variant * 150, 60, 60, pal::teal, pal::gold, hex(0x3B2352), 0.45);
    // A dim body mixed with the sky colour. It moves left as the variant rises while the planet
    // moves right, so the two change places across the visits.
    cairo_arc(cr, 620 - k.variant * 140, 120, 70, 0, 2 * M_PI);
    fillShaded(cr, mix(pal::coral, hex(0x3B2352), 0.45), 50, 190, 0.2, 0.2);
    outlineStroke(cr, 2, 0.5);
    cairo_move_to(cr, 0, 320);
    cairo_curve_to(cr, 200, 290, 520, 300, kCopyWidth, 310);
    cairo_line_to(cr, kCopyWidth, kCopyHeight);
    cairo_line_to(cr, 0, kCopyHeight);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xC9A7B8), 290, kCopyHeight, 0.2, 0.15);
    outlineStroke(cr, 2.4);
    for (int i = 0; i < 9; ++i) {
        const double x = r.range(20, 748), y = r.range(330, 395), w = r.range(14, 30);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Flattens the circle to 35 % of its width, so the crater seems to lie on the ground. The
        // matrix is restored before the outline, which keeps the line even.
        cairo_scale(cr, w, w * 0.35);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, hex(0x9C7A90), 0.8);
        // Keeps the path after filling, since the outline on the next line needs it.
        cairo_fill_preserve(cr);
        outlineStroke(cr, 1.5, 0.5);
    }
}

void underwater(cairo_t* cr, const Look& k) {
    rect(cr, 0, kCopyHeight, hex(0x4CC2C4), hex(0x1F7F96));
    for (int i = 0; i < 6; ++i) {
        const double x = 60 + i * 130 + k.variant * 20;
        // A shaft of light widens from 40 pixels at the surface to 60 at depth 330 while it drifts
        // to the right. At 0.08 alpha it only tints the water.
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 40, 0);
        cairo_line_to(cr, x + 110, 330);
        cairo_line_to(cr, x + 50, 330);
        cairo_close_path(cr);
        setColor(cr, pal::white, 0.08);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 330);
    cairo_curve_to(cr, 180, 305, 420, 340, kCopyWidth, 318);
    cairo_line_to(cr, kCopyWidth, kCopyHeight);
    cairo_line_to(cr, 0, kCopyHeight);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xF3D2A0), 305, kCopyHeight, 0.2, 0.12);
    outlineStroke(cr, 2.2, 0.6);
    // The rocks come after the sand, so unlike the far props of most outdoor themes they are not
    // cut off by the ground.
    for (int i = 0; i < 3; ++i)
        farProp(cr, Kind::Rock, 100 + i * 260 + k.variant * 40, 318, 46, hex(0x7E9AA0), pal::white, hex(0x1F7F96), 0.3, i % 2);
    Random r(k.seed);
    for (int i = 0; i < 40; ++i) {
        cairo_arc(cr, r.range(0, kCopyWidth), r.range(340, kCopyHeight), r.range(1, 2.5), 0, 2 * M_PI);
        setColor(cr, pal::brown, 0.3);
        cairo_fill(cr);
    }
}

void candyLand(cairo_t* cr, const Look& k) {
    rect(cr, 0, 190, mix(pal::rose, k.skyTop, 0.25), lighten(pal::peach, 0.4));
    puff(cr, 200 + k.variant * 80, 40, 40, lighten(pal::rose, 0.6));
    puff(cr, 600, 70, 32, lighten(pal::lavender, 0.6));
    hills(cr, 170, 60, 4, pal::lavender, k.seed);
    for (int i = 0; i < 4; ++i)
        farProp(cr, Kind::Lollipop, 70 + i * 200 + k.variant * 30, 150, 80, i % 2 ? pal::teal : pal::coral, pal::white,
                lighten(pal::rose, 0.5), 0.35);
    hills(cr, 200, 50, 3, pal::rose, k.seed + 1);
    rect(cr, 210, kCopyHeight, hex(0xFFD1DC), hex(0xF5A9C0));
    Random r(k.seed);
    for (int i = 0; i < 70; ++i) {
        const double x = r.range(0, kCopyWidth), y = r.range(220, kCopyHeight);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 6, y + 2);
        // Stroked inside the loop because each sprinkle has its own colour and a path can have
        // only one source at a time.
        const Rgb c[] = {pal::teal, pal::gold, pal::white, pal::berry};
        stroke(cr, 2.4, c[i % 4], 0.8);
    }
}

void kingdom(cairo_t* cr, const Look& k) {
    rect(cr, 0, 180, mix(pal::lavender, k.skyTop, 0.3), pal::peach);
    // Spreads the sun evenly around 380: at 80, 280, 480 and 680 for variants 0 to 3.
    sunDisc(cr, 380 + (k.variant - 1.5) * 200, 120, 30);
    hills(cr, 160, 50, 3, mix(pal::plum, pal::peach, 0.45), k.seed);
    // A far castle silhouette on the hill.
    const double cx = 180 + k.variant * 120;
    // The hall overlaps each tower by 6 pixels. All three are filled as one shape, and the usual
    // winding rule keeps the overlaps filled, so no gap shows between them.
    cairo_rectangle(cr, cx - 50, 90, 100, 60);
    cairo_rectangle(cr, cx - 70, 70, 26, 80);
    cairo_rectangle(cr, cx + 44, 70, 26, 80);
    fillShaded(cr, mix(pal::plum, pal::peach, 0.3), 70, 150, 0.15, 0.1);
    outlineStroke(cr, 2, 0.6);
    // The towers are 26 wide and start at -70 and +44 from the centre, so their middles lie at -57
    // and +57, where the two roof points belong.
    for (double tx : {cx - 57.0, cx + 57.0}) {
        cairo_move_to(cr, tx - 16, 70);
        cairo_line_to(cr, tx, 44);
        cairo_line_to(cr, tx + 16, 70);
        cairo_close_path(cr);
        fillShaded(cr, pal::berry, 44, 70);
        outlineStroke(cr, 2, 0.7);
    }
    hills(cr, 190, 40, 3, hex(0x8FBF6A), k.seed + 1);
    rect(cr, 205, kCopyHeight, hex(0x94C56D), hex(0x6FA650));
    tufts(cr, 205, kCopyHeight, pal::moss, k.seed + 2, 60);
}

void snowLand(cairo_t* cr, const Look& k) {
    rect(cr, 0, 190, mix(hex(0xC7B8E6), k.skyTop, 0.2), hex(0xFFE2CC));
    Random r(k.seed);
    for (int i = 0; i < 40; ++i) {
        cairo_arc(cr, r.range(0, kCopyWidth), r.range(0, 190), r.range(1.5, 3), 0, 2 * M_PI);
        setColor(cr, pal::white, 0.8);
        cairo_fill(cr);
    }
    hills(cr, 160, 70, 3, hex(0xE7E3F2), k.seed);
    // Every second tree stands 8 pixels lower, which breaks up an otherwise even row of seven.
    for (int i = 0; i < 7; ++i)
        farProp(cr, Kind::PineTree, 30 + i * 112 + k.variant * 20, 150 + (i % 2) * 8, 56, pal::moss, pal::white,
                hex(0xE7E3F2), 0.45);
    hills(cr, 200, 50, 4, hex(0xF7F4FB), k.seed + 1);
    rect(cr, 210, kCopyHeight, hex(0xFFFFFF), hex(0xE3E6F3));
    for (int i = 0; i < 30; ++i) {
        const double x = r.range(0, kCopyWidth), y = r.range(230, kCopyHeight);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 10, y - 4, x + 20, y - 4, x + 30, y);
    }
    stroke(cr, 1.6, hex(0xB7BCD8), 0.7);
}

// The themes of each chapter, in the order its levels walk them.
const std::array<std::vector<Theme>, kChapterCount>& chapterThemes() {
    using K = Kind;
    // Built at the first call and kept until the program ends, so the pointers handed out by
    // themeFor stay valid. The band tops follow the horizons and floors in the paint functions and
    // have to change with them. A kind listed more than once is picked more often: shop windows
    // fill four of the six wall places in the town street.
    static const std::array<std::vector<Theme>, kChapterCount> list = {{
        // Chapter 1: outdoors by day.
        {
            {"meadow", meadow,
             {{0, Zone::Sky, {K::Bird, K::Cloud, K::Balloon, K::Kite, K::Butterfly}},
              {178, Zone::Ground, {K::Flower, K::Tulip, K::Mushroom, K::Bush, K::Ladybug, K::Snail, K::Butterfly, K::Rock}}},
             {K::House, K::Tree}},
            {"beach", beach,
             {{0, Zone::Sky, {K::Bird, K::Cloud, K::Kite, K::Balloon}},
              {134, Zone::Water, {K::Sailboat, K::Duck, K::Fish, K::BeachBall}},
              {218, Zone::Ground, {K::Umbrella, K::BeachBall, K::Shell, K::Starfish, K::Crab, K::Rock, K::Cup}}},
             {}},
            {"forest", forest,
             {{0, Zone::Sky, {K::Bird, K::Cloud, K::Butterfly}},
              {185, Zone::Ground, {K::Mushroom, K::PineTree, K::Bush, K::Snail, K::Rock, K::Flower, K::Ladybug, K::Apple}}},
             {K::Tree}},
            {"orchard", orchard,
             {{0, Zone::Sky, {K::Bird, K::Cloud, K::Balloon, K::Butterfly}},
              {190, Zone::Ground, {K::Apple, K::Flower, K::Tulip, K::Bush, K::Duck, K::Mushroom, K::Ladybug, K::Snail}}},
             {K::Tree, K::House}},
            {"lake park", lakePark,
             {{0, Zone::Sky, {K::Bird, K::Cloud, K::Kite, K::Balloon}},
              {140, Zone::Ground, {K::Flower, K::Tulip, K::Bush}},
              {178, Zone::Water, {K::Duck, K::Sailboat, K::Fish}},
              {262, Zone::Ground, {K::Flower, K::Tulip, K::Bush, K::Ball, K::Butterfly, K::Snail, K::Mushroom, K::Ladybug}}},
             {K::Tree}},
        },
        // Chapter 2: indoors and in town.
        {
            {"kitchen", kitchen,
             {{0, Zone::Wall, {K::WallClock, K::Painting}},
              {190, Zone::Floor, {K::Cup, K::Teapot, K::Cupcake, K::Bottle, K::Candle, K::PottedPlant, K::Apple, K::Books}}},
             {}, {62, 132}, {K::Cup, K::Bottle, K::PottedPlant, K::Teapot, K::Candle, K::Books}},
            {"living room", livingRoom,
             {{0, Zone::Wall, {K::Painting, K::WallClock, K::ShopWindow}},
              {215, Zone::Floor, {K::Lamp, K::PottedPlant, K::Ball, K::Books, K::ToyCar, K::Teapot, K::Cup, K::Candle}}},
             {}},
            {"toy room", toyRoom,
             {{0, Zone::Wall, {K::Painting, K::WallClock, K::Balloon, K::Star, K::Kite}},
              {212, Zone::Floor, {K::ToyCar, K::Ball, K::Books, K::Cupcake, K::Lamp, K::Candle, K::Duck}}},
             {}},
            {"town street", townStreet,
             {{0, Zone::Sky, {K::Bird, K::Cloud, K::Balloon}},
              {95, Zone::Wall, {K::ShopWindow, K::ShopWindow, K::ShopWindow, K::ShopWindow, K::WallClock, K::Painting}},
              {250, Zone::Floor, {K::StreetLamp, K::PottedPlant, K::Ball, K::Bottle, K::Cup}},
              {302, Zone::Ground, {K::Car, K::Ball, K::Bird}}},
             {}},
            {"bakery", bakery,
             {{0, Zone::Wall, {K::WallClock, K::Painting, K::ShopWindow}},
              {215, Zone::Floor, {K::Cupcake, K::Cup, K::Teapot, K::Bottle, K::Candle, K::PottedPlant, K::Candy}}},
             {}, {128}, {K::Cupcake, K::Bottle, K::Cup, K::Candy, K::PottedPlant}},
        },
        // Chapter 3: far and fantastic places.
        {
            {"space", space,
             {{0, Zone::Sky, {K::Planet, K::Star, K::Rocket, K::Ufo, K::Moon, K::Gem}},
              {322, Zone::Ground, {K::Crystal, K::Gem, K::Rocket, K::Tower, K::Potion}}},
             {K::Tower}},
            {"underwater", underwater,
             {{0, Zone::Water, {K::Fish, K::Jellyfish, K::Bubble, K::Fish, K::Jellyfish}},
              {322, Zone::Ground, {K::Coral, K::Seaweed, K::Shell, K::Starfish, K::Crab, K::Gem}}},
             {}},
            {"candy land", candyLand,
             {{0, Zone::Sky, {K::Balloon, K::Cloud, K::Star, K::Candy, K::Kite}},
              {205, Zone::Ground, {K::Lollipop, K::Candy, K::Cupcake, K::Gem, K::Mushroom, K::Tulip}}},
             {K::Tower}},
            {"kingdom", kingdom,
             {{0, Zone::Sky, {K::Bird, K::Cloud, K::Star, K::Moon, K::Kite}},
              {200, Zone::Ground, {K::Crystal, K::Gem, K::Potion, K::Flower, K::Mushroom, K::Bush, K::Snail}}},
             {K::Tower, K::Tree}},
            {"snow land", snowLand,
             {{0, Zone::Sky, {K::Star, K::Moon, K::Cloud, K::Bird, K::Balloon}},
              {208, Zone::Ground, {K::Snowman, K::Mitten, K::Crystal, K::PineTree, K::Gem, K::Potion, K::Candle}}},
             {K::Tower}},
        },
    }};
    return list;
}

// Each chapter walks its own themes, each theme coming back with another light and
// arrangement.
std::pair<const Theme*, Look> themeFor(int level) {
    const int chapter = chapterNumberOfLevel(level) - 1;
    const std::vector<Theme>& themes = chapterThemes()[std::size_t(chapter)];
    // Counts from the first level of the chapter, so each chapter starts with its own first theme.
    const int index = level - kChapters[std::size_t(chapter)].first;
    const int count = int(themes.size());
    // Goes through all themes before one returns with the next variant. In a chapter of five
    // themes, index 12 gives theme 12 % 5 = 2 in variant 12 / 5 = 2.
    const Theme* theme = &themes[std::size_t(index % count)];
    Look look;
    look.variant = index / count;
    // The seed depends on the level and not on the variant, so random details differ even where
    // two levels share a theme and a light.
    look.seed = uint64_t(level) * 7919;
    // Morning, noon, golden hour and a rosy dusk.
    const Rgb tops[] = {hex(0x8FD0EA), hex(0x74BFE4), hex(0xF7B983), hex(0xC9A3D6)};
    const Rgb bottoms[] = {hex(0xFFF1D6), hex(0xD8F0F6), hex(0xFFE7B8), hex(0xFFD8C2)};
    look.skyTop = tops[look.variant % 4];
    look.skyBottom = bottoms[look.variant % 4];
    return {theme, look};
}

// [Building a scene] -------------------------------------------------------------------

const std::vector<Rgb>& itemColours() {
    static const std::vector<Rgb> list = {pal::coral, pal::orange, pal::gold,   pal::berry,
                                          pal::plum,  pal::lavender, pal::rose, pal::teal,
                                          pal::blue,  pal::leaf,   pal::red,    pal::mint,
                                          pal::apricot, pal::lemon};
    return list;
}

// Scaled to byte units, so black against white gives 255 times the root of 3, about 442. The pixel
// check uses the same scale for its limit of 40.
double colourDistance(Rgb a, Rgb b) {
    return 255 * std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The default colours of a kind, so a sky of birds or a bowl of apples looks natural.
Rgb naturalColour(Kind kind, Random& r) {
    const Colours& own = info(kind).colours;
    if (own.empty()) return r.pick(itemColours());
    // A single colour costs no random draw, while a longer list costs one. Adding a colour to a
    // kind therefore shifts all later choices in the levels that use it.
    if (own.count == 1) return own.list[0];
    return own.list[std::size_t(r.below(int(own.count)))];
}

// Another colour for a recoloured object: kinds with colours of their own keep to
// believable ones (an autumn bush, a sandstone rock), the rest take a far palette colour.
Rgb contrasting(Rgb c, Random& r);

Rgb recolour(Kind kind, Rgb c, Random& r) {
    // Takes the option farthest from the present colour. Where two are equally far the earlier one
    // stays, and the random generator is used only by kinds without options.
    const Colours& options = info(kind).recolours;
    if (options.empty()) return contrasting(c, r);
    Rgb best = options.list[0];
    double far = -1;
    for (const Rgb& o : options)
        if (colourDistance(o, c) > far) far = colourDistance(o, c), best = o;
    return best;
}

Rgb contrasting(Rgb c, Random& r) {
    // Takes the farthest of five random palette colours rather than the farthest of all, so one
    // colour doesn't always turn into the same other one. Should all five draws hit c itself,
    // nothing changes in the picture, and makePicture's check for clear pixels picks that up.
    Rgb best = c;
    double bestD = -1;
    for (int i = 0; i < 5; ++i) {
        const Rgb cand = r.pick(itemColours());
        const double d = colourDistance(cand, c);
        if (d > bestD) bestD = d, best = cand;
    }
    return best;
}

const Band& bandAt(const Theme& t, double y) {
    // Starts from the first band, so a y above all tops still gets an answer, and each later band
    // whose top is reached replaces it. In the lake park, y = 150 gives the far bank and y = 200
    // the water.
    const Band* b = &t.bands.front();
    for (const Band& band : t.bands)
        if (y >= band.top) b = &band;
    return *b;
}

// Things on the ground or a floor look bigger nearer the bottom of the picture.
double depthScale(const Theme& t, double y) {
    const Band& b = bandAt(t, y);
    // Water is scaled like ground and floor; only sky and wall keep their size.
    if (b.zone == Zone::Sky || b.zone == Zone::Wall) return 1.0;
    // Runs from 0.78 at the top of the band to 1.28 at the bottom edge of the copy. The distance
    // is measured to that edge and not to the next band, so a narrow band uses only the first part
    // of the range.
    return 0.78 + 0.5 * std::clamp((y - b.top) / (kCopyHeight - b.top), 0.0, 1.0);
}

struct Rect {
    double x0, y0, x1, y1;
    double w() const { return x1 - x0; }
    double h() const { return y1 - y0; }
    // Boxes that merely touch along an edge do not overlap, as the comparisons are strict.
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// An item's size is its height and its position is the centre; the width follows from the aspect
// of its kind. Size 40 with aspect 1.5 and margin 4 gives half extents of 34 and 24. A negative
// margin shrinks the box, which lets neighbours overlap a little.
Rect boundsOf(const Item& it, double margin = 0) {
    const double hw = it.size * info(it.kind).aspect / 2 + margin, hh = it.size / 2 + margin;
    return {it.x - hw, it.y - hh, it.x + hw, it.y + hh};
}

// buildScene turns a random number from 0 to 5 into one of these, so the six ordinary changes must
// come first and Object must stay last.
enum class Change { Missing, Recolour, Resize, Mirror, Swap, Detail, Object };

// The base drawing shows the original in both copies; the alternative then replaces it in the one
// copy chosen by altInUpper. For a late difference the alternative is hidden and neither look is
// drawn into the level picture.
struct Difference {
    Item original, alternative;
    Change change = Change::Missing;
    bool altInUpper = false;
    Rect region;      // where the two copies may differ, in copy pixels
    bool late = false;  // a rapid rush difference made by an object picture, not drawn here
};

struct Scene {
    Theme theme;  // this level's own choice of the theme's kinds
    Look look;
    std::vector<Item> fillers;
    std::array<Difference, 7> diffs;
};

// Design points to copy pixels: the upper copy's top edge is design y 925.
double copyY(double designY) { return levelart::kUpperTop - designY; }

// Design y grows upwards and copy y downwards. The box is symmetric, so turning its centre round
// is enough and no corners have to be swapped.
Rect markerBox(double designX, double designY) {
    const double h = levelart::kMarkerSize / 2.0;
    return {designX - h, copyY(designY) - h, designX + h, copyY(designY) + h};
}

// The area both markers of a difference cover, in the coordinates of the upper copy.
Rect sharedRegion(const DifferenceLayout& d) {
    // The marker with y above 512 belongs to the upper copy. The other is lifted by the distance
    // between the copies, so both describe the same place and can be compared.
    const LayoutPoint up = d.a.y > 512 ? d.a : d.b;
    LayoutPoint low = d.a.y > 512 ? d.b : d.a;
    low.y += levelart::kCopyOffset;
    const Rect a = markerBox(up.x, up.y), b = markerBox(low.x, low.y);
    // Returns the overlap of the two boxes, cut to the copy. Only there is a change visible under
    // both markers, so the two must overlap once shifted, or the rectangle would turn inside out.
    return {std::max({a.x0, b.x0, 0.0}), std::max({a.y0, b.y0, 0.0}),
            std::min({a.x1, b.x1, double(kCopyWidth)}), std::min({a.y1, b.y1, double(kCopyHeight)})};
}

// Differences are numbered from 1 in the table, so callers with a loop index pass i + 1. Null
// means an ordinary difference that is drawn into the picture.
const levelart::RapidObject* rapidObjectOf(int level, int difference) {
    for (const auto& o : levelart::kRapidObjects)
        if (o.level == level && o.difference == difference) return &o;
    return nullptr;
}

// The object picture's size: as large as fits both marker boxes around its centre.
struct ObjectFrame {
    double cx, cy;  // centre in copy pixels
    int width, height;
};

ObjectFrame objectFrame(const levelart::RapidObject& o, const Rect& region) {
    ObjectFrame f;
    f.cx = o.centre.x;
    // The centre may be given in either copy; one in the lower half is lifted to the upper copy
    // first, as in sharedRegion.
    f.cy = copyY(o.centre.y > 512 ? o.centre.y : o.centre.y + levelart::kCopyOffset);
    // Half the width is the distance to the nearer side of the region, at most 28, less one pixel
    // of air. With 20.6 pixels of room that makes 19.6, rounded down to 19, and a width of 38;
    // with plenty of room it is 54. The centre has to lie inside the region for this to stay
    // positive.
    const double hw = std::min({f.cx - region.x0, region.x1 - f.cx, 28.0}) - 1;
    const double hh = std::min({f.cy - region.y0, region.y1 - f.cy, 28.0}) - 1;
    f.width = 2 * int(std::floor(hw));
    f.height = 2 * int(std::floor(hh));
    return f;
}

// The largest size of a kind that fits in a rectangle with a margin.
double fitSize(Kind kind, const Rect& r, double margin) {
    const double aspect = info(kind).aspect;
    // Size means height, so the width limit is divided by the aspect. A box of 60 by 40 with
    // margin 5 and aspect 2 allows min(30, 25) = 25. A box smaller than its margins gives 0
    // instead of a negative size.
    return std::max(0.0, std::min(r.h() - 2 * margin, (r.w() - 2 * margin) / aspect));
}

Kind swapPartner(const Band& band, Kind kind, Random& r) {
    for (int i = 0; i < 10; ++i) {
        const Kind k = r.pick(band.kinds);
        if (k != kind && !info(k).host) return k;
    }
    // Reached when ten picks gave no other suitable kind, as happens when the band holds few of
    // them. The answer still differs from the given kind, but it may come from outside the band.
    return kind == Kind::Star ? Kind::Moon : Kind::Star;
}

// How hard a level's differences are to see, from 0 (the first level) to 1 (the last ones
// and the hard levels): their objects get smaller and their changes subtler.
struct Difficulty {
    double t;
    // Every limit below slides between its easy and its hard value along the same t. Halfway, the
    // usual size is 38.5 and a resized object keeps 63.5 % of its size.
    double lerp(double easy, double hard) const { return easy + (hard - easy) * t; }
    double size() const { return lerp(48, 29); }        // a difference's usual object size
    double smallest() const { return lerp(40, 26); }
    double largest() const { return lerp(64, 40); }
    double shrink() const { return lerp(0.55, 0.72); }  // a resized object's new size
    double fallbackSize() const { return lerp(56, 40); }
    // Share of a marker box that must change clearly before a difference is kept; the
    // fairness test asks for 4 %.
    double clearShare() const { return lerp(0.07, 0.055); }
    // Most pixels a difference may change before it is drawn smaller.
    int changedArea() const { return int(lerp(1250, 520)); }
};

Difficulty difficultyOf(int level) {
    // A hard level gets the full difficulty wherever it stands in the game; the others climb
    // evenly from 0 at level 1 to 1 at the last level.
    if (levelModeFor(level) == LevelMode::Hard) return {1.0};
    return {std::clamp(double(level - 1) / (kLevelCount - 1), 0.0, 1.0)};
}

// Picks the kind of a difference and the alternative look shown in the other copy.
void designDifference(const Theme& theme, Difference& d, Change change, const Difficulty& hard, Random& r) {
    const Rect& R = d.region;
    const double cx = (R.x0 + R.x1) / 2, cy = (R.y0 + R.y1) / 2;
    // The band is found from the middle of the region, so a region lying across a horizon takes
    // its objects from the side that holds its centre.
    const Band& band = bandAt(theme, cy);
    Item it;
    it.x = cx, it.y = cy;
    // Hosts: a large object placed so that its changing detail sits in the region.
    if (change == Change::Detail && !theme.hosts.empty() && band.zone == Zone::Ground && r.uniform() < 0.5) {
        it.kind = r.pick(theme.hosts);
        // A host is far bigger than its region; only its small detail has to lie inside. The clamp
        // keeps it between 90 and 120 however flat the region is.
        it.size = std::clamp(R.h() * 1.5, 90.0, 120.0);
        // Buildings without colours of their own are painted in warm house colours.
        it.color = info(it.kind).colours.empty() ? r.pick(std::vector<Rgb>{pal::peach, pal::cream, pal::apricot, pal::rose})
                                                 : naturalColour(it.kind, r);
        it.accent = r.pick(std::vector<Rgb>{pal::berry, pal::coral, pal::plum, pal::teal});
        // Has to come after kind and size are set, since the detail's place is asked of the item
        // as it stands. Moving the host back by that offset brings the detail to the centre of the
        // region.
        const Detail det = detailOf(it);
        it.x = cx - det.dx, it.y = cy - det.dy;
        // Accepts the host only if it stands at least 2 pixels above the bottom edge and the
        // detail, with 3 pixels to spare on each side, fits into the region. Pixels outside the
        // region are never copied, so a larger detail would be cut off.
        if (it.y + it.size / 2 <= kCopyHeight - 2 && 2 * det.radius + 6 < std::min(R.w(), R.h())) {
            d.original = it;
            d.alternative = it;
            d.alternative.detail = true;
            d.change = Change::Detail;
            return;
        }
    }
    // Tries up to 20 kinds. Plain ones are refused in the first 12 attempts and allowed in the
    // last 8, so a band with little else can still supply an object.
    for (int attempt = 0; attempt < 20; ++attempt) {
        it.kind = r.pick(band.kinds);
        const KindInfo& ki = info(it.kind);
        if (ki.host) continue;
        if (ki.plain && attempt < 12) continue;
        if (change == Change::Mirror && !ki.asymmetric) continue;
        if (change == Change::Detail && !ki.hasDetail) continue;
        break;
    }
    const KindInfo& ki = info(it.kind);
    // The loop may run out with a kind that can't show the wanted change. Turning to a recolour or
    // a removal here avoids two copies that look the same.
    if (change == Change::Mirror && !ki.asymmetric) change = Change::Recolour;
    if (change == Change::Detail && !ki.hasDetail) change = Change::Missing;
    // About as big as its neighbours, smaller as the levels go on, never too small to see.
    const double maxSize = std::min(fitSize(it.kind, R, 5), hard.largest());
    // The upper limit is applied last, so the room in the region wins over the smallest size. At t
    // = 0 and a scale of 1 the object is about 48 high, but a region with room for only 35 makes
    // it 35, below the lower limit of 40.
    it.size = std::min(maxSize, std::max(hard.smallest(), hard.size() * depthScale(theme, cy) * r.range(0.95, 1.15)));
    it.color = naturalColour(it.kind, r);
    it.accent = r.pick(itemColours());
    it.flip = r.uniform() < 0.5;
    d.original = it;
    d.alternative = it;
    // Stores the change really used, which may not be the one asked for. makePicture reads it when
    // it gives a faint difference a second try with the same change.
    d.change = change;
    switch (change) {
    case Change::Missing: d.alternative.hidden = true; break;
    case Change::Recolour:
        // A plain kind is not recoloured but left out of the other copy, and the stored change is
        // corrected to match.
        if (ki.plain) d.alternative.hidden = true, d.change = Change::Missing;
        else d.alternative.color = recolour(it.kind, it.color, r);
        break;
    // The centre stays where it is, so the smaller copy pulls in from all sides. At t = 0 a size
    // of 48 drops to 26.4, and at t = 1 a size of 29 to about 20.9.
    case Change::Resize: d.alternative.size = it.size * hard.shrink(); break;
    case Change::Mirror: d.alternative.flip = !it.flip; break;
    case Change::Detail: d.alternative.detail = true; break;
    case Change::Swap:
        d.alternative.kind = swapPartner(band, it.kind, r);
        // The partner comes out slightly larger than the object it replaces, yet never larger than
        // the region allows, because its proportions may be quite different.
        d.alternative.size = std::min(fitSize(d.alternative.kind, R, 5), std::max(hard.smallest(), it.size * 1.05));
        d.alternative.color = naturalColour(d.alternative.kind, r);
        break;
    // Late differences are made by lateObject instead, so there is nothing to set here.
    case Change::Object: break;
    }
}

// The object a late rapid rush difference brings in: something that belongs where it lands.
Item lateObject(const Theme& theme, const ObjectFrame& f, Random& r) {
    Item it;
    it.x = f.cx, it.y = f.cy;
    const Band& band = bandAt(theme, f.cy);
    // Keeps the last pick if none of the 20 suits, so the item has a kind in any case.
    for (int i = 0; i < 20; ++i) {
        it.kind = r.pick(band.kinds);
        if (!info(it.kind).host && !info(it.kind).plain) break;
    }
    const Rect box{f.cx - f.width / 2.0, f.cy - f.height / 2.0, f.cx + f.width / 2.0, f.cy + f.height / 2.0};
    // Sized to the object picture and not to the region, leaving 3 pixels on each side, because
    // rapidObject draws this item centred on a canvas of just that width and height.
    it.size = fitSize(it.kind, box, 3);
    it.color = naturalColour(it.kind, r);
    it.accent = r.pick(itemColours());
    it.flip = r.uniform() < 0.5;
    return it;
}

// Depends on the level alone and takes all its choices from one generator in a fixed order.
// rapidObject calls it again and relies on getting the same late object, so nothing from outside,
// such as a retry count, may enter here.
Scene buildScene(int level) {
    Scene s;
    auto [baseTheme, look] = themeFor(level);
    s.look = look;
    // Uses another multiplier than the background seed, so the placing of items does not repeat
    // the pattern of the background details.
    Random r(uint64_t(level) * 104729 + 17);
    // Each level keeps only some of its theme's kinds, so repeated themes look different.
    s.theme = *baseTheme;
    // Works on the scene's own copy of the theme. Shuffling the shared table instead would make a
    // level depend on which levels were built before it.
    for (Band& band : s.theme.bands) {
        for (std::size_t i = band.kinds.size(); i > 1; --i)
            std::swap(band.kinds[i - 1], band.kinds[std::size_t(r.below(int(i)))]);
        // After the shuffle the front of the list is kept: two thirds plus one, and at least three
        // where there are that many. Eight kinds leave 6, five leave 4 and three stay 3.
        band.kinds.resize(std::max<std::size_t>(std::min<std::size_t>(3, band.kinds.size()), band.kinds.size() * 2 / 3 + 1));
    }
    const Theme* theme = &s.theme;
    const LevelLayout& layout = *levelLayoutFor(level);
    // A shuffled mix of changes, so every level has most kinds of difference.
    std::vector<Change> changes = {Change::Missing, Change::Recolour, Change::Resize, Change::Mirror,
                                   Change::Swap, Change::Detail, Change(r.below(6))};
    // The six kinds of change plus one repeated at random are dealt out to the seven places. A
    // place taken by a late object simply drops the change dealt to it.
    for (std::size_t i = changes.size(); i > 1; --i) std::swap(changes[i - 1], changes[std::size_t(r.below(int(i)))]);
    for (int i = 0; i < 7; ++i) {
        Difference& d = s.diffs[std::size_t(i)];
        d.region = sharedRegion(layout.differences[std::size_t(i)]);
        d.altInUpper = r.uniform() < 0.5;
        if (const auto* o = rapidObjectOf(level, i + 1)) {
            // From here on the scene treats the object as drawn elsewhere: render leaves it out,
            // and the checks and the shrinking skip it.
            d.late = true;
            d.change = Change::Object;
            d.original = lateObject(*theme, objectFrame(*o, d.region), r);
            d.original.hidden = false;
            d.alternative = d.original;
            d.alternative.hidden = true;
            continue;
        }
        designDifference(*theme, d, changes[std::size_t(i)], difficultyOf(level), r);
    }
    // Fill the copy with objects, keeping clear of what the differences draw.
    std::vector<Rect> taken;
    // The places of the differences are taken before any filler is set, so a filler has to give
    // way to them and not the other way round.
    for (const Difference& d : s.diffs) {
        // A late object keeps 4 pixels of free space, since it is laid over the finished picture
        // later. The others give up 12 % of their size at each side, so fillers can stand close to
        // them.
        taken.push_back(boundsOf(d.original, d.late ? 4 : -d.original.size * 0.12));
        // A swapped object can be wider than the original, so its box counts as well. A hidden one
        // takes no room.
        if (!d.alternative.hidden) taken.push_back(boundsOf(d.alternative, -d.alternative.size * 0.12));
        // The detail of a host may stick out of the host's shrunken box. It gets a box of its own
        // with 4 pixels to spare, or a filler could cover the very thing the player has to find.
        if (info(d.original.kind).host) {
            const Detail det = detailOf(d.original);
            taken.push_back({d.original.x + det.dx - det.radius - 4, d.original.y + det.dy - det.radius - 4,
                             d.original.x + det.dx + det.radius + 4, d.original.y + det.dy + det.radius + 4});
        }
    }
    std::vector<Rect> regions;
    for (const Difference& d : s.diffs) regions.push_back(d.region);
    const int target = 46 + r.below(14);
    // Aims for 46 to 59 fillers but gives up after 3000 tries, so a crowded scene ends up with
    // fewer instead of looping forever.
    for (int tries = 0; tries < 3000 && int(s.fillers.size()) < target; ++tries) {
        Item it;
        it.x = r.range(8, kCopyWidth - 8);
        it.y = r.range(10, kCopyHeight - 8);
        const bool onShelf = !theme->shelves.empty() && r.uniform() < 0.45;
        const Band& band = bandAt(*theme, it.y);
        it.kind = onShelf ? r.pick(theme->shelfKinds) : r.pick(band.kinds);
        if (info(it.kind).host) continue;
        const double base = r.range(info(it.kind).fillerSize.min, info(it.kind).fillerSize.max);
        // Things on a shelf get a small size of their own and no depth scaling, as they all stand
        // at the same distance.
        it.size = onShelf ? r.range(26, 36) : base * depthScale(*theme, it.y);
        if (onShelf) it.y = r.pick(theme->shelves) - it.size / 2;  // standing on the board
        // Standing things keep their feet inside their band.
        const Rect b = boundsOf(it);
        // Only the top and bottom edges are checked. At the sides a filler may run out of the
        // copy, which looks natural and lets the scene fill up to its borders.
        if (b.y1 > kCopyHeight - 1 || b.y0 < 1) continue;
        // Compares the zone under the centre with the one under the foot. On the far bank of the
        // lake park a bush at y = 165 with its foot at 185 is refused, as it would stand in the
        // water.
        if (band.zone != Zone::Sky && band.zone != Zone::Water && band.zone != Zone::Wall && bandAt(*theme, b.y1).zone != band.zone) continue;
        // Something hanging on the wall needs 4 pixels between its lower edge and the end of the
        // wall.
        if (!onShelf && band.zone == Zone::Wall && bandAt(*theme, b.y1 + 4).zone != Zone::Wall) continue;
        bool overShelf = false;  // hanging things keep off the shelf boards
        // Covers the strip from 2 pixels above a board to 26 below its top, which takes in the
        // board of 10 pixels and the brackets that reach down to 24.
        for (double y : theme->shelves) overShelf = overShelf || (!onShelf && b.y1 > y - 2 && b.y0 < y + 26);
        if (overShelf) continue;
        bool clash = false;
        // Hanging things keep a gap of 8 % of their size, so pictures and clocks never overlap.
        // Elsewhere the box shrinks by 10 % and a small overlap passes.
        const double keep = band.zone == Zone::Wall && !onShelf ? it.size * 0.08 : -it.size * 0.1;
        for (const Rect& t : taken) clash = clash || boundsOf(it, keep).overlaps(t);
        if (clash) continue;
        // A filler may reach into a difference's region only behind the difference's object.
        it.color = naturalColour(it.kind, r);
        it.accent = r.pick(itemColours());
        it.flip = r.uniform() < 0.5;
        s.fillers.push_back(it);
        // Stored smaller than it was tested, so later fillers may overlap it. For two square items
        // of size 40, the stored half width is 12.8 and the tested one 16, so their centres may
        // come as near as 28.8 instead of 40.
        taken.push_back(boundsOf(it, -it.size * 0.18));
    }
    return s;
}

// [Rendering] ---------------------------------------------------------------------------

struct Copy {
    std::vector<uint32_t> px;  // premultiplied ARGB, kCopyWidth x kCopyHeight
};

// Integer pixel range of a region, clamped to the copy.
struct PixelRect {
    int x0, y0, x1, y1;  // half open
};

// Pixels touching the rectangle.
PixelRect pixels(const Rect& r) {
    // Rounds outwards: an edge pair of 10.3 and 20.6 becomes pixels 10 up to but not including 21.
    // Used for counting, where a pixel partly under the box should count.
    return {std::clamp(int(std::floor(r.x0)), 0, kCopyWidth), std::clamp(int(std::floor(r.y0)), 0, kCopyHeight),
            std::clamp(int(std::ceil(r.x1)), 0, kCopyWidth), std::clamp(int(std::ceil(r.y1)), 0, kCopyHeight)};
}

// Pixels wholly inside the rectangle: the only ones a difference may change.
PixelRect innerPixels(const Rect& r) {
    // Rounds inwards: the same 10.3 and 20.6 become 11 up to 20. This keeps changed pixels off the
    // border of a region.
    return {std::clamp(int(std::ceil(r.x0)), 0, kCopyWidth), std::clamp(int(std::ceil(r.y0)), 0, kCopyHeight),
            std::clamp(int(std::floor(r.x1)), 0, kCopyWidth), std::clamp(int(std::floor(r.y1)), 0, kCopyHeight)};
}

// Draws the scene with each difference in its original or alternative look.
Copy render(const Scene& s, const std::array<bool, 7>& useAlt, const std::vector<Rect>* clip) {
    Canvas c(kCopyWidth, kCopyHeight);
    cairo_t* cr = c.cr();
    // The clip saves work, since renderCopies uses nothing outside these rectangles. A null
    // pointer means the whole copy.
    if (clip) {
        for (const Rect& r : *clip) {
            const PixelRect p = innerPixels(r);
            // Whole pixel edges keep the clip free of half covered border pixels, which would
            // blend with the empty canvas and show up as a thin frame around each region.
            cairo_rectangle(cr, p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
        }
        cairo_clip(cr);
    }
    s.theme.paint(cr, s.look);
    // Holds pointers into the scene instead of copies; the scene is constant here, so they stay
    // valid until the drawing is done.
    std::vector<const Item*> items;
    for (const Item& it : s.fillers) items.push_back(&it);
    for (int i = 0; i < 7; ++i) {
        const Difference& d = s.diffs[std::size_t(i)];
        if (d.late) continue;  // the object picture brings it in
        items.push_back(useAlt[std::size_t(i)] ? &d.alternative : &d.original);
    }
    // Farther things first: by the bottom of each drawing; hosts behind what stands before them.
    std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
        // The foot decides, as y is the centre of the drawing. The sort is stable and fillers were
        // added first, so at equal height an object of a difference lands in front.
        return a->y + a->size / 2 < b->y + b->size / 2;
    });
    for (const Item* it : items) drawItem(cr, *it);
    // Makes cairo finish its drawing before the pixels are read straight from memory.
    cairo_surface_flush(c.surface());
    Copy out;
    out.px.resize(std::size_t(kCopyWidth) * kCopyHeight);
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    // Copies row by row because cairo may make a row longer than the visible pixels.
    for (int y = 0; y < kCopyHeight; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride), kCopyWidth,
                    out.px.begin() + std::ptrdiff_t(y) * kCopyWidth);
    return out;
}

// The two copies: the base drawing, with each difference's region taken from the drawing
// that shows its alternative in that copy. Outside the regions the copies are one drawing.
std::pair<Copy, Copy> renderCopies(const Scene& s) {
    // With no alternatives chosen, the base shows every ordinary difference in its original look.
    const std::array<bool, 7> none{};
    Copy base = render(s, none, nullptr);
    Copy upper = base, lower = base;
    // Draws at most once more per copy, with all of that copy's alternatives together, so a level
    // needs no more than three drawings however its differences are shared out.
    for (int side = 0; side < 2; ++side) {
        std::array<bool, 7> alt{};
        std::vector<Rect> clip;
        for (int i = 0; i < 7; ++i) {
            const Difference& d = s.diffs[std::size_t(i)];
            // Each ordinary difference changes exactly one copy; the other keeps the base. Late
            // ones change neither.
            if (d.late || d.altInUpper != (side == 0)) continue;
            alt[std::size_t(i)] = true;
            clip.push_back(d.region);
        }
        if (clip.empty()) continue;
        const Copy variant = render(s, alt, &clip);
        Copy& target = side == 0 ? upper : lower;
        for (const Rect& r : clip) {
            // Only whole pixels inside the region are replaced. If an object reaches beyond it,
            // the outer part stays as in the base in both copies and so never becomes a difference
            // outside the markers.
            const PixelRect p = innerPixels(r);
            for (int y = p.y0; y < p.y1; ++y)
                for (int x = p.x0; x < p.x1; ++x) {
                    const std::size_t k = std::size_t(y) * kCopyWidth + std::size_t(x);
                    target.px[k] = variant.px[k];
                }
        }
    }
    return {std::move(upper), std::move(lower)};
}

// [Checking the differences] ------------------------------------------------------------

// A colour distance of 40 or more is a clear change, as the fairness test counts it.
constexpr int kClearDistance2 = 40 * 40;

colourvision::Rgb8 rgbOf(uint32_t argb) {
    return {uint8_t((argb >> 16) & 255), uint8_t((argb >> 8) & 255), uint8_t(argb & 255)};
}

// Pixels touching any of the boxes (clamped to the copy) where the copies, as the vision sees
// them, differ by at least the colour distance whose square is given. The copies are opaque,
// so their premultiplied pixels are plain colours.
int differingPixels(const Copy& a, const Copy& b, std::initializer_list<Rect> boxes, int distance2,
                    Vision vision = Vision::Normal) {
    std::vector<PixelRect> rects;
    PixelRect all{kCopyWidth, kCopyHeight, 0, 0};
    for (const Rect& box : boxes) {
        const PixelRect p = rects.emplace_back(pixels(box));
        all = {std::min(all.x0, p.x0), std::min(all.y0, p.y0), std::max(all.x1, p.x1), std::max(all.y1, p.y1)};
    }
    int n = 0;
    for (int y = all.y0; y < all.y1; ++y)
        for (int x = all.x0; x < all.x1; ++x) {
            const std::size_t k = std::size_t(y) * kCopyWidth + std::size_t(x);
            if (a.px[k] == b.px[k]) continue;
            if (std::none_of(rects.begin(), rects.end(), [x, y](const PixelRect& p) {
                    return x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
                }))
                continue;
            const colourvision::Rgb8 u = colourvision::seenAs(vision, rgbOf(a.px[k]));
            const colourvision::Rgb8 v = colourvision::seenAs(vision, rgbOf(b.px[k]));
            const int dr = u.r - v.r, dg = u.g - v.g, db = u.b - v.b;
            n += dr * dr + dg * dg + db * db >= distance2;
        }
    return n;
}

// The two marker boxes of a difference, both in the coordinates of the upper copy.
std::pair<Rect, Rect> markerBoxes(const DifferenceLayout& dl) {
    // Pairs the markers as sharedRegion does but returns the two boxes whole, because the checks
    // look at what lies under each marker by itself.
    const LayoutPoint up = dl.a.y > 512 ? dl.a : dl.b;
    LayoutPoint low = dl.a.y > 512 ? dl.b : dl.a;
    low.y += levelart::kCopyOffset;
    return {markerBox(up.x, up.y), markerBox(low.x, low.y)};
}

// The least a difference may show to any eye, normal or dichromat: clearly changed pixels on
// 4 % of each of its marker boxes, as the fairness test asks.
constexpr int kFairPixels = (4 * levelart::kMarkerSize * levelart::kMarkerSize + 99) / 100;

// Where a difference shows least: the clearly changed pixels under the fainter of its two
// boxes, in the view that sees the fewest.
struct Faintest {
    int pixels = std::numeric_limits<int>::max();
    Vision vision = Vision::Normal;
    bool upperBox = true;
};

Faintest faintestView(const std::pair<Copy, Copy>& copies, const DifferenceLayout& dl,
                      std::span<const Vision> visions) {
    const auto [up, low] = markerBoxes(dl);
    Faintest faintest;
    for (Vision vision : visions)
        for (bool upper : {true, false}) {
            const int n = differingPixels(copies.first, copies.second, {upper ? up : low}, kClearDistance2, vision);
            if (n < faintest.pixels) faintest = {n, vision, upper};
        }
    return faintest;
}

// Pixels where a difference shows clearly to normal eyes: the fewer of its two boxes.
int clearPixels(const std::pair<Copy, Copy>& copies, const DifferenceLayout& dl) {
    return faintestView(copies, dl, std::array{Vision::Normal}).pixels;
}

// Pixels a difference changes at all, under either of its boxes.
int changedPixels(const std::pair<Copy, Copy>& copies, const DifferenceLayout& dl) {
    const auto [up, low] = markerBoxes(dl);
    // A limit of 1 counts any pixel in which a colour byte differs at all, soft edges included,
    // which is why this number is larger than the clear one.
    return differingPixels(copies.first, copies.second, {up, low}, 1);
}

// Scales a difference's object about the middle of its foot, so it keeps standing where it
// stood.
void scaleDifference(Difference& d, double factor) {
    for (Item* it : {&d.original, &d.alternative}) {
        // Must come before the size changes, as it uses the old one. With y = 100, size 50 and
        // factor 0.88, y becomes 103 and size 44, and the foot stays at 125. Calling again with
        // the inverse factor undoes the step.
        it->y += it->size * (1 - factor) / 2;
        it->size *= factor;
    }
}

struct Picture {
    // Ready for the PNG encoder; the scene travels along because the thumbnail needs to know where
    // the differences are.
    std::vector<unsigned char> rgba;  // kPictureWidth x kPictureHeight
    Scene scene;
};

// Why a difference is not fair, or nothing when it is: it must show clearly on the fair share
// of both of its marker boxes, to normal eyes and to eyes missing any one kind of cone.
std::optional<std::string> unfairness(const std::pair<Copy, Copy>& copies, const DifferenceLayout& dl) {
    const Faintest f = faintestView(copies, dl, colourvision::kVisions);
    if (f.pixels >= kFairPixels) return std::nullopt;
    return "shows " + std::to_string(f.pixels) + " clearly changed pixels under its " +
           (f.upperBox ? "upper" : "lower") + " marker to " + colourvision::visionName(f.vision) +
           " eyes, fewer than " + std::to_string(kFairPixels);
}

// Pixels where the copies differ outside all of the boxes.
int changesOutside(const std::pair<Copy, Copy>& copies, const std::vector<Rect>& boxes) {
    std::vector<PixelRect> rects;
    for (const Rect& box : boxes) rects.push_back(pixels(box));
    int n = 0;
    for (int y = 0; y < kCopyHeight; ++y)
        for (int x = 0; x < kCopyWidth; ++x) {
            const std::size_t k = std::size_t(y) * kCopyWidth + std::size_t(x);
            n += copies.first.px[k] != copies.second.px[k] &&
                 std::none_of(rects.begin(), rects.end(), [x, y](const PixelRect& p) {
                     return x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
                 });
        }
    return n;
}

// The copies once the play screen has brought in every late object, each drawn into the copy
// it lands in.
std::pair<Copy, Copy> revealedCopies(int level, const Scene& s, const std::pair<Copy, Copy>& copies) {
    std::pair<Copy, Copy> revealed = copies;
    for (int i = 0; i < 7; ++i) {
        const Difference& d = s.diffs[std::size_t(i)];
        if (!d.late) continue;
        Copy& into = rapidObjectOf(level, i + 1)->centre.y > 512 ? revealed.first : revealed.second;
        cairo_surface_t* surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(into.px.data()), CAIRO_FORMAT_ARGB32, kCopyWidth, kCopyHeight,
            kCopyWidth * 4);
        cairo_t* cr = cairo_create(surface);
        drawItem(cr, d.original);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    return revealed;
}

// Why a level picture is not fair, or nothing when it is: the copies are the same pixels
// outside the marker boxes of the differences in view (and outside all boxes once the late
// objects are in), and every difference is fair, the late ones with their objects drawn in.
std::optional<std::string> pictureUnfairness(int level, const Scene& s, const std::pair<Copy, Copy>& copies) {
    const LevelLayout& layout = *levelLayoutFor(level);
    const std::pair<Copy, Copy> revealed = revealedCopies(level, s, copies);
    std::vector<Rect> shown, all;
    for (int i = 0; i < 7; ++i) {
        const auto [up, low] = markerBoxes(layout.differences[std::size_t(i)]);
        all.insert(all.end(), {up, low});
        if (!s.diffs[std::size_t(i)].late) shown.insert(shown.end(), {up, low});
    }
    if (const int n = changesOutside(copies, shown))
        return std::to_string(n) + " pixels differ outside the markers in view";
    if (const int n = changesOutside(revealed, all)) return std::to_string(n) + " pixels differ outside the markers";
    for (int i = 0; i < 7; ++i) {
        const bool late = s.diffs[std::size_t(i)].late;
        if (const auto why = unfairness(late ? revealed : copies, layout.differences[std::size_t(i)]))
            return "difference " + std::to_string(i + 1) + " " + *why;
    }
    return std::nullopt;
}

// The level picture: the two copies in the frame's dark brown, which fills the margins and
// the gap between them.
std::vector<unsigned char> compose(const std::pair<Copy, Copy>& copies) {
    std::vector<unsigned char> rgba(std::size_t(kPictureWidth) * levelart::kPictureHeight * 4, 0);
    for (std::size_t k = 0; k < rgba.size(); k += 4) {
        rgba[k] = 0x4A, rgba[k + 1] = 0x2C, rgba[k + 2] = 0x2A, rgba[k + 3] = 255;
    }
    for (int half = 0; half < 2; ++half) {
        const Copy& c = half == 0 ? copies.first : copies.second;
        const int row0 = half == 0 ? levelart::kUpperRow : levelart::kLowerRow;
        for (int y = 0; y < kCopyHeight; ++y)
            for (int x = 0; x < kCopyWidth; ++x) {
                const uint32_t p = c.px[std::size_t(y) * kCopyWidth + std::size_t(x)];
                unsigned char* q = &rgba[(std::size_t(row0 + y) * kPictureWidth + std::size_t(x)) * 4];
                q[0] = (p >> 16) & 255, q[1] = (p >> 8) & 255, q[2] = p & 255, q[3] = 255;
            }
    }
    return rgba;
}

// The copies as the stored picture shows them, in its palette's colours.
std::pair<Copy, Copy> storedCopies(const std::vector<unsigned char>& rgba) {
    const std::vector<unsigned char> shown = paletteColours(rgba.data(), kPictureWidth, levelart::kPictureHeight, true);
    std::pair<Copy, Copy> copies;
    for (int half = 0; half < 2; ++half) {
        Copy& c = half == 0 ? copies.first : copies.second;
        const int row0 = half == 0 ? levelart::kUpperRow : levelart::kLowerRow;
        c.px.resize(std::size_t(kCopyWidth) * kCopyHeight);
        for (int y = 0; y < kCopyHeight; ++y)
            for (int x = 0; x < kCopyWidth; ++x) {
                const unsigned char* q = &shown[(std::size_t(row0 + y) * kPictureWidth + std::size_t(x)) * 4];
                c.px[std::size_t(y) * kCopyWidth + std::size_t(x)] =
                    0xFF000000u | uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
            }
    }
    return copies;
}

// A colour much lighter or much darker than the given one, so that its change shows to every
// eye and not as a change of hue alone.
Rgb otherLightness(Rgb c) {
    const double luma = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    return luma > 0.5 ? mix(c, pal::outline, 0.6) : mix(c, pal::cream, 0.65);
}

// Redraws a difference that is not fair in the stored picture with a bolder change: first a
// recoloured object takes another lightness and any other difference becomes a missing object
// of the level's size; at the last try, a missing object of the fallback size.
void makeBolder(Difference& d, bool lastTry, const Theme& theme, const Difficulty& hard, Random& r) {
    if (d.change == Change::Recolour && !lastTry) {
        d.alternative.color = otherLightness(d.original.color);
        return;
    }
    designDifference(theme, d, Change::Missing, hard, r);
    if (!lastTry) return;
    d.original.size = std::min(fitSize(d.original.kind, d.region, 4), hard.fallbackSize());
    d.alternative = d.original;
    d.alternative.hidden = true;
}

// Shrinks, step by step, each chosen difference that changes more of the picture than the
// level allows, while it still shows clearly; a step that makes it faint is taken back.
void shrinkToTheLevel(Scene& s, std::pair<Copy, Copy>& copies, const LevelLayout& layout, const Difficulty& hard,
                      int needed, const std::array<bool, 7>& chosen) {
    constexpr double kStep = 0.88;
    constexpr double kSmallest = 18;
    constexpr int kRounds = 8;
    std::array<bool, 7> settled{}, shrunk{};
    for (std::size_t i = 0; i < 7; ++i) settled[i] = !chosen[i];
    for (int round = 0; round < kRounds; ++round) {
        bool redo = false;
        for (std::size_t i = 0; i < 7; ++i) {
            Difference& d = s.diffs[i];
            if (d.late || settled[i] || info(d.original.kind).host) continue;
            const DifferenceLayout& dl = layout.differences[i];
            if (shrunk[i] && clearPixels(copies, dl) < needed) {
                scaleDifference(d, 1 / kStep);
                settled[i] = redo = true;
            } else if (changedPixels(copies, dl) <= hard.changedArea() || round == kRounds - 1 ||
                       d.original.size * kStep < kSmallest) {
                settled[i] = true;
            } else {
                scaleDifference(d, kStep);
                shrunk[i] = redo = true;
            }
        }
        if (!redo) break;
        copies = renderCopies(s);
    }
}

Picture makePicture(int level) {
    Scene s = buildScene(level);
    const LevelLayout& layout = *levelLayoutFor(level);
    const Difficulty hard = difficultyOf(level);
    const int needed = int(hard.clearShare() * levelart::kMarkerSize * levelart::kMarkerSize);
    std::pair<Copy, Copy> copies;
    Random r(uint64_t(level) * 31337);
    for (int round = 0; round < 4; ++round) {
        copies = renderCopies(s);
        bool redo = false;
        for (int i = 0; i < 7; ++i) {
            Difference& d = s.diffs[std::size_t(i)];
            if (d.late) continue;
            if (clearPixels(copies, layout.differences[std::size_t(i)]) >= needed) continue;
            // Too faint: fall back to a plainer, bolder change.
            redo = true;
            const Change next = round == 0 ? d.change : round == 1 ? Change::Recolour : Change::Missing;
            designDifference(s.theme, d, next, hard, r);
            if (round >= 2) {
                d.original.size = std::min(fitSize(d.original.kind, d.region, 4), hard.fallbackSize());
                d.alternative = d.original;
                d.alternative.hidden = true;
            }
        }
        if (!redo) break;
    }
    shrinkToTheLevel(s, copies, layout, hard, needed, {true, true, true, true, true, true, true});
    // The proof looks at what is stored, as the palette can merge colours the drawing kept
    // apart. A difference that fails it is made bolder; a picture that still fails is not made.
    constexpr int kBolderRounds = 2;
    Picture pic;
    for (int round = 0;; ++round) {
        pic.rgba = compose(copies);
        const std::pair<Copy, Copy> stored = storedCopies(pic.rgba);
        const auto why = pictureUnfairness(level, s, stored);
        if (!why) break;
        if (round == kBolderRounds) throw std::runtime_error("level " + std::to_string(level) + ": " + *why);
        std::array<bool, 7> redrawn{};
        for (std::size_t i = 0; i < 7; ++i) {
            Difference& d = s.diffs[i];
            redrawn[i] = !d.late && unfairness(stored, layout.differences[i]);
            if (redrawn[i]) makeBolder(d, round == kBolderRounds - 1, s.theme, hard, r);
        }
        copies = renderCopies(s);
        shrinkToTheLevel(s, copies, layout, hard, needed, redrawn);
    }
    pic.scene = std::move(s);
    return pic;
}

// [Pools of today's puzzle] ------------------------------------------------------------
// Beside its own seven, each scene gets a pool of candidate differences for today's puzzle:
// each a patch of the lower copy inside its own marker box, proved fair on its own by the
// same measure as the level's differences. The boxes keep apart from one another and from
// the level's own differences, so any seven candidates of a pool make a fair puzzle.

struct PoolCandidate {
    int boxLeft = 0, boxTop = 0;     // the marker box, in copy pixels
    int left = 0, top = 0;           // the patch, in copy pixels
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // the changed pixels; alpha 0 where the copies agree
};

struct Pool {
    std::vector<PoolCandidate> candidates;
};

constexpr int kBox = levelart::kMarkerSize;
constexpr int kPoolEdge = 6;  // keeps the boxes off the copy's edges, under the frame

Rect boxRect(int left, int top) { return {double(left), double(top), double(left + kBox), double(top + kBox)}; }

Rect grown(const Rect& r, double by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The boxes, packed row by row over the copy, each kDailyBoxGap clear of the others and of
// the regions where the level's upper copy shows a difference's other look (elsewhere the
// upper copy is the scene's one drawing, which the candidates change).
std::vector<Rect> poolBoxes(const Scene& s) {
    std::vector<Rect> keepOff, boxes;
    for (const Difference& d : s.diffs)
        if (d.altInUpper && !d.late) keepOff.push_back(grown(d.region, kDailyBoxGap));
    for (int top = kPoolEdge; top + kBox <= kCopyHeight - kPoolEdge; top += 2)
        for (int left = kPoolEdge; left + kBox <= kCopyWidth - kPoolEdge; left += 2) {
            const Rect b = boxRect(left, top);
            const Rect apart = grown(b, kDailyBoxGap - 0.5);
            const bool clash = std::any_of(keepOff.begin(), keepOff.end(), [&](const Rect& r) { return r.overlaps(b); }) ||
                               std::any_of(boxes.begin(), boxes.end(), [&](const Rect& r) { return r.overlaps(apart); });
            if (!clash) boxes.push_back(b);
        }
    return boxes;
}

Copy copyFromPicture(const Picture& pic, int row0) {
    Copy c;
    c.px.resize(std::size_t(kCopyWidth) * kCopyHeight);
    for (int y = 0; y < kCopyHeight; ++y)
        for (int x = 0; x < kCopyWidth; ++x) {
            const unsigned char* q = &pic.rgba[(std::size_t(row0 + y) * kPictureWidth + std::size_t(x)) * 4];
            c.px[std::size_t(y) * kCopyWidth + std::size_t(x)] =
                0xFF000000u | (uint32_t(q[0]) << 16) | (uint32_t(q[1]) << 8) | q[2];
        }
    return c;
}

// The marker of a box, both copies at the same place of the scene.
DifferenceLayout poolMarker(const Rect& box) {
    const double x = (box.x0 + box.x1) / 2, y = levelart::kUpperTop - (box.y0 + box.y1) / 2;
    return {{x, y}, {x, y - levelart::kCopyOffset}, 0};
}

// The scene drawn with one filler changed or one object added, inside the box only.
Copy variantIn(const Scene& s, const Rect& box) {
    const std::vector<Rect> clip{box};
    return render(s, std::array<bool, 7>{}, &clip);
}

// A candidate for the box: the largest filler wholly inside it changed in one of the ways a
// level's difference changes, or, where none fits, an object added that belongs there. The
// first that the level's fairness measure accepts is kept.
std::optional<PoolCandidate> poolCandidate(const Scene& s, const Copy& upper, const Rect& box, int needed, Random& r) {
    const Rect room = grown(box, -3);
    int host = -1;
    for (std::size_t i = 0; i < s.fillers.size(); ++i) {
        const Item& f = s.fillers[i];
        if (info(f.kind).host || !inside(boundsOf(f), room)) continue;
        if (host < 0 || f.size > s.fillers[std::size_t(host)].size) host = int(i);
    }
    std::vector<Scene> tries;
    if (host >= 0) {
        const Item& f = s.fillers[std::size_t(host)];
        const KindInfo& ki = info(f.kind);
        std::vector<Item> looks;
        Item recoloured = f;
        recoloured.color = recolour(f.kind, f.color, r);
        Item mirrored = f;
        mirrored.flip = !f.flip;
        Item smaller = f;
        smaller.size = f.size * 0.6;
        Item detailed = f;
        detailed.detail = !f.detail;
        Item missing = f;
        missing.hidden = true;
        if (!ki.plain) looks.push_back(recoloured);
        if (ki.asymmetric) looks.push_back(mirrored);
        if (ki.hasDetail) looks.push_back(detailed);
        looks.push_back(smaller);
        std::rotate(looks.begin(), looks.begin() + r.below(int(looks.size())), looks.end());
        looks.push_back(missing);  // the boldest, when the others are too faint
        for (const Item& look : looks) {
            Scene changed = s;
            changed.fillers[std::size_t(host)] = look;
            tries.push_back(std::move(changed));
        }
    }
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    const Band& band = bandAt(s.theme, cy);
    for (int k = 0; k < 8; ++k) {
        Item it;
        it.kind = r.pick(band.kinds);
        if (info(it.kind).host || info(it.kind).plain) continue;
        it.x = cx, it.y = cy;
        it.size = std::min(fitSize(it.kind, room, 4), 52.0);
        it.color = naturalColour(it.kind, r);
        it.accent = r.pick(itemColours());
        it.flip = r.uniform() < 0.5;
        Scene added = s;
        added.fillers.push_back(it);
        tries.push_back(std::move(added));
    }
    const DifferenceLayout marker = poolMarker(box);
    for (const Scene& t : tries) {
        std::pair<Copy, Copy> copies{upper, upper};
        const Copy variant = variantIn(t, box);
        const PixelRect p = innerPixels(box);
        int x0 = p.x1, y0 = p.y1, x1 = p.x0, y1 = p.y0;
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x) {
                const std::size_t k = std::size_t(y) * kCopyWidth + std::size_t(x);
                copies.second.px[k] = variant.px[k];
                if ((variant.px[k] ^ upper.px[k]) & 0xFFFFFFu)
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
        if (x0 >= x1 || clearPixels(copies, marker) < needed || unfairness(copies, marker)) continue;
        PoolCandidate c;
        c.boxLeft = int(box.x0), c.boxTop = int(box.y0);
        c.left = x0, c.top = y0, c.width = x1 - x0, c.height = y1 - y0;
        c.rgba.assign(std::size_t(c.width) * std::size_t(c.height) * 4, 0);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t k = std::size_t(y) * kCopyWidth + std::size_t(x);
                if (((variant.px[k] ^ upper.px[k]) & 0xFFFFFFu) == 0) continue;
                unsigned char* q = &c.rgba[(std::size_t(y - y0) * std::size_t(c.width) + std::size_t(x - x0)) * 4];
                const uint32_t v = variant.px[k];
                q[0] = (v >> 16) & 255, q[1] = (v >> 8) & 255, q[2] = v & 255, q[3] = 255;
            }
        return c;
    }
    return std::nullopt;
}

Pool makePool(int level) {
    const Picture pic = makePicture(level);
    const Copy upper = copyFromPicture(pic, levelart::kUpperRow);
    const int needed = int(difficultyOf(level).clearShare() * kBox * kBox);
    Random r(uint64_t(level) * 65537 + 3);
    Pool pool;
    const std::vector<Rect> boxes = poolBoxes(pic.scene);
    for (const Rect& box : boxes) {
        if (int(pool.candidates.size()) == kDailyPoolSize) break;
        if (auto c = poolCandidate(pic.scene, upper, box, needed, r)) pool.candidates.push_back(std::move(*c));
    }
    if (int(pool.candidates.size()) < kDailyPoolSize)
        throw std::runtime_error("level " + std::to_string(level) + " has room for only " +
                                 std::to_string(pool.candidates.size()) + " fair candidates in " +
                                 std::to_string(boxes.size()) + " places");
    return pool;
}

// Each pool is made once, for both of its files, whichever is asked for first.
const Pool& poolOf(int level) {
    static std::array<std::once_flag, kLevelCount + 1> once;
    static std::array<Pool, kLevelCount + 1> pools;
    std::call_once(once[std::size_t(level)], [level] { pools[std::size_t(level)] = makePool(level); });
    return pools[std::size_t(level)];
}

// The patches one above the other, as wide as the widest.
Bytes poolPicture(int level) {
    const Pool& pool = poolOf(level);
    int width = 1, height = 0;
    for (const PoolCandidate& c : pool.candidates) width = std::max(width, c.width), height += c.height;
    std::vector<unsigned char> rgba(std::size_t(width) * std::size_t(height) * 4, 0);
    int row = 0;
    for (const PoolCandidate& c : pool.candidates) {
        for (int y = 0; y < c.height; ++y)
            std::copy_n(&c.rgba[std::size_t(y) * std::size_t(c.width) * 4], std::size_t(c.width) * 4,
                        &rgba[(std::size_t(row + y) * std::size_t(width)) * 4]);
        row += c.height;
    }
    return encodePng(rgba.data(), width, height, false);
}

// One line per candidate: its number, the marker's centre in design points (upper copy), the
// patch's place in the copy and its size, and its first row in the pool picture.
Bytes poolTable(int level) {
    const Pool& pool = poolOf(level);
    std::string text = "quilmore-daily-pool 1\n";
    int row = 0, id = 0;
    for (const PoolCandidate& c : pool.candidates) {
        const DifferenceLayout m = poolMarker(boxRect(c.boxLeft, c.boxTop));
        char line[128];
        std::snprintf(line, sizeof line, "%d %d %d %d %d %d %d %d\n", ++id, int(m.a.x), int(m.a.y), c.left, c.top,
                      c.width, c.height, row);
        text += line;
        row += c.height;
    }
    return Bytes(text.begin(), text.end());
}

// [Producers] ---------------------------------------------------------------------------

std::mutex gThumbMutex;
// Has to be switched on before the levels are produced, as a picture made while it is false leaves
// no thumbnail behind.
bool gKeepThumbnails = false;
// Guarded by gThumbMutex, both when levelPicture stores a thumbnail and when thumbnailOf reads
// one.
std::map<int, Thumbnail> gThumbnails;

// Pixel row of a design y in the level picture.
double pictureRow(double designY) { return levelart::kPictureTop - designY; }

// Draws at full size and reduces at the end, so positions and line widths can stay in picture
// pixels. The 5 pixel frames come out a little over one pixel wide.
Thumbnail makeThumbnail(int level, const Picture& pic) {
    Canvas full(kPictureWidth, levelart::kPictureHeight);
    cairo_t* cr = full.cr();
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPictureWidth, levelart::kPictureHeight);
    unsigned char* d = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int y = 0; y < levelart::kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const unsigned char* p = &pic.rgba[(std::size_t(y) * kPictureWidth + std::size_t(x)) * 4];
            // Builds whole 32 bit values, as cairo stores ARGB in the machine's own byte order.
            // Writing single bytes would swap colours on some machines.
            reinterpret_cast<uint32_t*>(d + y * stride)[x] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        }
    // Tells cairo that the memory was changed directly; without it, cairo may go on using what it
    // knew before.
    cairo_surface_mark_dirty(img);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(img);
    const LevelLayout& layout = *levelLayoutFor(level);
    for (int i = 0; i < 7; ++i) {
        const DifferenceLayout& dl = layout.differences[std::size_t(i)];
        const Difference& diff = pic.scene.diffs[std::size_t(i)];
        if (diff.late) {  // show the object where the game draws it
            Item it = diff.original;
            const auto* o = rapidObjectOf(level, i + 1);
            // Uses the centre in design coordinates instead of the one in the scene, which was
            // moved to the upper copy. The pointer can't be null, because late is set only when
            // the table has an entry.
            it.x = o->centre.x;
            it.y = pictureRow(o->centre.y);
            drawItem(cr, it);
        }
        // Both places are framed, one in each copy: orange for those a late object brings in,
        // green for the rest.
        for (const LayoutPoint& p : {dl.a, dl.b}) {
            const double h = levelart::kMarkerSize / 2.0;
            cairo_rectangle(cr, p.x - h, pictureRow(p.y) - h, 2 * h, 2 * h);
            cairo_set_line_width(cr, 5);
            setColor(cr, diff.late ? pal::orange : pal::green);
            cairo_stroke(cr);
        }
    }
    const double scale = 0.25;
    Thumbnail t;
    t.width = int(kPictureWidth * scale);
    t.height = int(levelart::kPictureHeight * scale);
    Canvas small(t.width, t.height);
    cairo_scale(small.cr(), scale, scale);
    cairo_set_source_surface(small.cr(), full.surface(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(small.cr()), CAIRO_FILTER_GOOD);
    cairo_paint(small.cr());
    cairo_surface_flush(small.surface());
    t.rgba.resize(std::size_t(t.width) * t.height * 4);
    const unsigned char* sd = cairo_image_surface_get_data(small.surface());
    const int ss = cairo_image_surface_get_stride(small.surface());
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t*>(sd + y * ss)[x];
            unsigned char* q = &t.rgba[(std::size_t(y) * t.width + std::size_t(x)) * 4];
            q[0] = (p >> 16) & 255, q[1] = (p >> 8) & 255, q[2] = p & 255, q[3] = 255;
        }
    return t;
}

Bytes levelPicture(int level) {
    const Picture pic = makePicture(level);
    if (gKeepThumbnails) {
        // Draws the thumbnail before taking the lock, so levels produced at the same time wait
        // only for the short store into the map.
        Thumbnail t = makeThumbnail(level, pic);
        std::lock_guard<std::mutex> lock(gThumbMutex);
        gThumbnails[level] = std::move(t);
    }
    return encodePng(pic.rgba.data(), kPictureWidth, levelart::kPictureHeight, true, true);
}

Bytes rapidObject(const levelart::RapidObject& o) {
    // Builds the scene without drawing it. Neither the retries nor the shrinking in makePicture
    // touch late differences, so the object here is the one the level was planned around.
    const Scene s = buildScene(o.level);
    const Difference& d = s.diffs[std::size_t(o.difference - 1)];
    const ObjectFrame f = objectFrame(o, d.region);
    Canvas c(f.width, f.height);
    Item it = d.original;
    // Replaces the place in the copy with the middle of the small canvas; size, colours and
    // direction stay as designed.
    it.x = f.width / 2.0;
    it.y = f.height / 2.0;
    drawItem(c.cr(), it);
    return c.png();
}

}  // namespace

const Catalogue& levelPictures() {
    static const Catalogue table = [] {
        Catalogue t;
        for (int level = 1; level <= kLevelCount; ++level)
            t[assetlist::levelPictureName(level)] = [level] { return levelPicture(level); };
        for (const auto& o : levelart::kRapidObjects) t[o.file] = [&o] { return rapidObject(o); };
        for (int level = 1; level <= kLevelCount; ++level) {
            t[dailyPoolPicture(level)] = [level] { return poolPicture(level); };
            t[dailyPoolTable(level)] = [level] { return poolTable(level); };
        }
        return t;
    }();
    return table;
}

void keepThumbnails(bool keep) { gKeepThumbnails = keep; }

Thumbnail thumbnailOf(int level) {
    std::lock_guard<std::mutex> lock(gThumbMutex);
    // Returns a copy, made while the lock is held. A level without a stored thumbnail gets an
    // empty entry, which stays in the map.
    return gThumbnails[level];
}

}  // namespace art
