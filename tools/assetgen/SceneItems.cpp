// Drawings of the scene objects. Each is drawn about its centre, 'size' high, in the house
// style: flat colour with a soft top light, a warm dark outline and a few highlights.
//
// Index: [Shared strokes] [Outdoors] [Indoors and town] [Far and fantastic] [The kind table]
#include "SceneItems.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {
namespace {

// [Shared strokes] ------------------------------------------------------------------

thread_local double gLine = 2;  // outline width of the item being drawn (threads draw side by side)

// Adds an ellipse to the current path without filling or stroking it, so callers can gather
// several before one paint call. The unit circle is stretched by the scale, and rx and ry must
// both be non-zero, because cairo rejects a scale of zero and puts the whole context into an error
// state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Starts a fresh subpath. Without it cairo_arc would join the previous current point to the
    // start of the arc with a straight line, which would show when petals or dots are gathered in
    // one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring brings back the old transform but keeps the path, which is not part of cairo's
    // saved state. A later stroke therefore uses an even pen and not one squashed by rx and ry.
    cairo_restore(cr);
}


// Fills the path with soft shading over [top, bottom] and outlines it.
void paint(cairo_t* cr, Rgb c, double top, double bottom) {
    // The fill has to leave the path in place, since the stroke on the next line outlines the same
    // shape. top and bottom are heights in the caller's coordinates, and callers usually pass the
    // extent of the shape, or of a larger group that should share one gradient.
    fillShaded(cr, c, top, bottom, 0.25, 0.16);
    stroke(cr, gLine);
}

// Like paint, for shapes made of overlapping parts: only the outer edge gets the outline.
void blob(cairo_t* cr, Rgb c, double top, double bottom, double light = 0.25, Rgb edge = pal::outline,
          double edgeAlpha = 1) {
    // cairo_stroke uses up the path, but the same shape is needed again for the fill, so a copy is
    // taken first. The copy belongs to this function and is destroyed once it has been appended
    // again.
    cairo_path_t* path = cairo_copy_path(cr);
    // The outline goes down before the fill, at double width. Half of a stroke lies inside the
    // shape, so with gLine at 2 the pen is 4 wide, the fill hides the inner 2, and 2 remain
    // outside. The fill also hides the lines where the parts cross, which would stay visible if
    // the stroke came last.
    cairo_set_line_width(cr, gLine * 2);
    setColor(cr, edge, edgeAlpha);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    fillShaded(cr, c, top, bottom, light, 0.16);
    // The shaded fill leaves the path behind, so it is dropped here. Otherwise the next shape
    // would be added to this one and both would be painted together.
    cairo_new_path(cr);
}

// A colour far from c, for a part that changes.
Rgb contrast(Rgb c) {
    const Rgb options[] = {pal::teal, pal::berry, pal::gold, pal::plum, pal::mint, pal::coral};
    Rgb best = options[0];
    // Starts below any possible distance, so the first option is taken at once and best always
    // holds a real choice. The strict comparison below keeps the earlier option on a tie, which
    // makes the result the same each time for the same c.
    double far = -1;
    for (const Rgb& o : options) {
        // Squared distance over the three channels. No root is needed because only the order
        // matters. An option equal to c scores 0 and so loses to any option that differs from it.
        const double d = (o.r - c.r) * (o.r - c.r) + (o.g - c.g) * (o.g - c.g) + (o.b - c.b) * (o.b - c.b);
        if (d > far) far = d, best = o;
    }
    return best;
}

// Fills without an outline and uses up the path. It serves marks that lie on top of an outlined
// shape, such as spots, eyes and highlights, where a border would look too heavy.
void flat(cairo_t* cr, Rgb c, double alpha = 1) {
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// A translucent white ellipse for a glossy highlight. It has to be drawn after the surface it lies
// on, as a later fill would cover it.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55) {
    ellipse(cr, cx, cy, rx, ry);
    flat(cr, pal::white, alpha);
}

void groundShadow(cairo_t* cr, double w, double y) {
    ellipse(cr, 0, y, w / 2, w * 0.12);
    flat(cr, pal::ink, 0.18);
}

// Builds a pointed leaf from its base at (x, y) to a tip len away. y grows downward, so a negative
// angle lifts the tip: -0.5 rises to the right and -M_PI / 2 points straight up. The two curves
// are mirror images about the leaf's axis.
void leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0);
    cairo_close_path(cr);
    // The rotation is undone before painting, so the gradient runs straight down the picture
    // however the leaf is turned. Its band is 0.3 len above and below the base for every angle.
    cairo_restore(cr);
    paint(cr, c, y - len * 0.3, y + len * 0.3);
}

// [Outdoors] --------------------------------------------------------------------------

void flower(cairo_t* cr, const Item& it, double s) {
    // A stem is two strokes over the same line: a wide one in the outline colour, then a narrower
    // one in green. With widths of 2.4 and 1.2 times gLine, a border of 0.6 gLine shows on each
    // side. The line is built again because the first stroke uses it up. The petals come later and
    // hide the upper end.
    cairo_move_to(cr, 0, -s * 0.1);
    cairo_line_to(cr, 0, s * 0.5);
    stroke(cr, gLine * 2.4);
    cairo_move_to(cr, 0, -s * 0.1);
    cairo_line_to(cr, 0, s * 0.5);
    stroke(cr, gLine * 1.2, pal::leaf);
    leaf(cr, 0, s * 0.3, s * 0.26, -0.5, pal::leaf);
    const int petals = 6;
    // Six petals sit on a ring of radius 0.17 s about (0, -0.22 s). Neighbouring centres are also
    // 0.17 s apart, less than the petal diameter of 0.26 s, so they overlap into one shape for
    // blob. The gap left in the middle has a radius of about 0.04 s and is covered by the centre
    // disc.
    for (int i = 0; i < petals; ++i) {
        const double a = i * 2 * M_PI / petals;
        ellipse(cr, std::cos(a) * s * 0.17, -s * 0.22 + std::sin(a) * s * 0.17, s * 0.13, s * 0.13);
    }
    // With the winding rule, overlapping parts drawn in the same direction fill as one area. Under
    // the even-odd rule the overlaps would become holes. The rule stays set until drawItem
    // restores the context.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    blob(cr, it.color, -s * 0.5, s * 0.05);
    if (it.detail)  // every other petal in a second colour
        for (int i = 0; i < petals; i += 2) {
            // Petals 0, 2 and 4 are covered with discs of 0.12 s, slightly smaller than the 0.13 s
            // petals below, so that the outline round the flower stays. These discs run over the
            // middle, so the centre has to be drawn after them.
            const double a = i * 2 * M_PI / petals;
            ellipse(cr, std::cos(a) * s * 0.17, -s * 0.22 + std::sin(a) * s * 0.17, s * 0.12, s * 0.12);
            flat(cr, it.accent);
        }
    circlePath(cr, 0, -s * 0.22, s * (it.detail ? 0.13 : 0.1));
    paint(cr, it.detail ? pal::plum : pal::gold, -s * 0.32, -s * 0.1);
}

// Ignores it.detail, and the kind table sets no hasDetail for it, so tulips differ in colour
// alone. The stem uses the same two-stroke method as flower, with both curves given identical
// control points so that the border stays even.
void tulip(cairo_t* cr, const Item& it, double s) {
    cairo_move_to(cr, 0, -s * 0.1);
    cairo_curve_to(cr, s * 0.03, s * 0.2, -s * 0.03, s * 0.35, 0, s * 0.5);
    stroke(cr, gLine * 2.4);
    cairo_move_to(cr, 0, -s * 0.1);
    cairo_curve_to(cr, s * 0.03, s * 0.2, -s * 0.03, s * 0.35, 0, s * 0.5);
    stroke(cr, gLine * 1.2, pal::leaf);
    leaf(cr, 0, s * 0.45, s * 0.3, -1.0, pal::moss);
    cairo_move_to(cr, -s * 0.18, -s * 0.42);
    cairo_line_to(cr, -s * 0.08, -s * 0.3);
    cairo_line_to(cr, 0, -s * 0.46);
    cairo_line_to(cr, s * 0.08, -s * 0.3);
    cairo_line_to(cr, s * 0.18, -s * 0.42);
    cairo_curve_to(cr, s * 0.22, -s * 0.12, s * 0.1, -s * 0.05, 0, -s * 0.05);
    cairo_curve_to(cr, -s * 0.1, -s * 0.05, -s * 0.22, -s * 0.12, -s * 0.18, -s * 0.42);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.46, -s * 0.05);
}

// Paints from back to front: shadow, stalk, then the cap over the top of the stalk. The cap curve
// has its ends at 0.05 s and its control points at -0.55 s, so its peak is at (2 * 0.05 - 6 *
// 0.55) / 8 = -0.4 s, which is the top given to the shading.
void mushroom(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.8, s * 0.46);
    cairo_move_to(cr, -s * 0.14, -s * 0.02);
    cairo_curve_to(cr, -s * 0.17, s * 0.3, -s * 0.16, s * 0.45, -s * 0.1, s * 0.47);
    cairo_line_to(cr, s * 0.1, s * 0.47);
    cairo_curve_to(cr, s * 0.16, s * 0.45, s * 0.17, s * 0.3, s * 0.14, -s * 0.02);
    cairo_close_path(cr);
    paint(cr, pal::cream, 0, s * 0.47);
    cairo_move_to(cr, -s * 0.46, s * 0.05);
    cairo_curve_to(cr, -s * 0.46, -s * 0.55, s * 0.46, -s * 0.55, s * 0.46, s * 0.05);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.4, s * 0.05);
    if (it.detail) {  // a broad band along the rim instead of spots
        // The band is a plain rectangle, so the cap's own curve is set as a clip to trim it at the
        // sides. If the cap changes shape, this copy of the curve must change with it. The save
        // and restore are needed because a clip can be narrowed but not widened again. The return
        // afterwards skips the spots.
        cairo_save(cr);
        cairo_move_to(cr, -s * 0.46, s * 0.05);
        cairo_curve_to(cr, -s * 0.46, -s * 0.55, s * 0.46, -s * 0.55, s * 0.46, s * 0.05);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, -s * 0.5, -s * 0.14, s, s * 0.2);
        flat(cr, pal::cream);
        cairo_restore(cr);
        return;
    }
    const double spots[3][3] = {{-0.22, -0.12, 0.08}, {0.1, -0.25, 0.07}, {0.25, -0.05, 0.06}};
    for (const auto& sp : spots) {
        circlePath(cr, sp[0] * s, sp[1] * s, sp[2] * s);
        flat(cr, pal::cream);
    }
}

void bush(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 1.2, s * 0.45);
    circlePath(cr, -s * 0.3, s * 0.1, s * 0.3);
    circlePath(cr, s * 0.3, s * 0.1, s * 0.3);
    circlePath(cr, 0, -s * 0.12, s * 0.36);
    // Three circles alone would leave an uneven underside, so a rectangle joins them from 0.05 s
    // down to 0.4 s, level with the bottom of the two side circles. blob then treats all four as a
    // single shape.
    cairo_rectangle(cr, -s * 0.3, s * 0.05, s * 0.6, s * 0.35);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    blob(cr, it.color, -s * 0.48, s * 0.4);
    if (it.detail) {
        for (int i = 0; i < 6; ++i) {
            // Six berries run from x = -0.34 s to 0.34 s in steps of 0.136 s, alternating between
            // two heights. The shading range of -0.24 s to 0.2 s spans both rows with their radius
            // of 0.1 s, so one pair of values fits them all.
            circlePath(cr, (-0.34 + i * 0.136) * s, (i % 2 ? -0.14 : 0.1) * s, s * 0.1);
            paint(cr, pal::red, -s * 0.24, s * 0.2);
        }
    }
}

void rock(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 1.3, s * 0.42);
    cairo_move_to(cr, -s * 0.62, s * 0.42);
    cairo_curve_to(cr, -s * 0.66, -s * 0.05, -s * 0.35, -s * 0.45, 0, -s * 0.42);
    cairo_curve_to(cr, s * 0.4, -s * 0.4, s * 0.7, 0, s * 0.62, s * 0.42);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.42, s * 0.42);
    // Weaker than the default highlight, at 0.35 and not 0.55, and placed up and to the left like
    // most of the other highlights here.
    shine(cr, -s * 0.22, -s * 0.18, s * 0.14, s * 0.07, 0.35);
}

void bird(cairo_t* cr, const Item& it, double s) {
    // faces right
    ellipse(cr, 0, 0, s * 0.42, s * 0.3);
    paint(cr, it.color, -s * 0.3, s * 0.3);
    cairo_move_to(cr, -s * 0.35, -s * 0.05);
    cairo_line_to(cr, -s * 0.62, -s * 0.25);
    cairo_line_to(cr, -s * 0.55, s * 0.05);
    cairo_close_path(cr);
    paint(cr, darken(it.color, 0.15), -s * 0.25, s * 0.05);
    cairo_move_to(cr, -s * 0.22, -s * 0.02);
    cairo_curve_to(cr, -s * 0.12, -s * 0.55, s * 0.25, -s * 0.42, s * 0.16, -s * 0.02);
    cairo_close_path(cr);
    // The wing is the part that changes. Normally it is a lighter shade of the body, and with
    // detail set it takes the palette colour farthest from the body, so the change can be seen
    // whatever colour the bird has.
    paint(cr, it.detail ? contrast(it.color) : lighten(it.color, 0.3), -s * 0.4, 0);
    cairo_move_to(cr, s * 0.38, -s * 0.08);
    cairo_line_to(cr, s * 0.6, 0);
    cairo_line_to(cr, s * 0.38, s * 0.08);
    cairo_close_path(cr);
    paint(cr, pal::orange, -s * 0.08, s * 0.08);
    circlePath(cr, s * 0.22, -s * 0.08, s * 0.055);
    flat(cr, pal::ink);
}

void butterfly(cairo_t* cr, const Item& it, double s) {
    // side mirrors each wing about x = 0. The upper wings reach exactly to the middle, 0.22 s -
    // 0.22 s, and the lower ones stop at 0.02 s, so the body, 0.05 s to each side, has to be drawn
    // after the loop to close the seam.
    for (int side : {-1, 1}) {
        ellipse(cr, side * s * 0.22, -s * 0.14, s * 0.22, s * 0.24);
        paint(cr, it.color, -s * 0.38, s * 0.1);
        ellipse(cr, side * s * 0.17, s * 0.2, s * 0.15, s * 0.16);
        // Detail alters three things together: the colour of the lower wings, the size of the wing
        // spots from 0.06 s to 0.1 s, and the colour of those spots.
        paint(cr, it.detail ? contrast(it.accent) : it.accent, s * 0.04, s * 0.36);
        circlePath(cr, side * s * 0.22, -s * 0.14, s * (it.detail ? 0.1 : 0.06));
        flat(cr, it.detail ? pal::ink : pal::cream);
    }
    ellipse(cr, 0, 0, s * 0.05, s * 0.3);
    paint(cr, pal::outline, -s * 0.3, s * 0.3);
    cairo_move_to(cr, 0, -s * 0.28);
    cairo_line_to(cr, -s * 0.12, -s * 0.46);
    cairo_move_to(cr, 0, -s * 0.28);
    cairo_line_to(cr, s * 0.12, -s * 0.46);
    stroke(cr, gLine * 0.8);
}

void cloud(cairo_t* cr, const Item& it, double s) {
    // Clears any leftover path first, because everything up to blob is gathered into one outline.
    cairo_new_path(cr);
    circlePath(cr, -s * 0.45, s * 0.1, s * 0.28);
    circlePath(cr, -s * 0.1, -s * 0.12, s * 0.38);
    circlePath(cr, s * 0.35, s * 0.02, s * 0.3);
    roundedRect(cr, -s * 0.45, s * 0.0, s * 0.8, s * 0.38, s * 0.19);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Clouds use a stronger light than other blobs and an outline derived from their own colour at
    // 0.7 opacity. The standard dark outline would look hard round such a pale shape.
    blob(cr, it.color, -s * 0.5, s * 0.38, 0.5, darken(it.color, 0.45), 0.7);
}

void balloon(cairo_t* cr, const Item& it, double s) {
    // The string is drawn before the balloon and its knot, so its upper end at 0.2 s disappears
    // behind them.
    cairo_move_to(cr, 0, s * 0.2);
    cairo_curve_to(cr, -s * 0.08, s * 0.3, s * 0.08, s * 0.4, 0, s * 0.5);
    stroke(cr, gLine * 0.7);
    ellipse(cr, 0, -s * 0.14, s * 0.27, s * 0.34);
    paint(cr, it.color, -s * 0.48, s * 0.2);
    cairo_move_to(cr, -s * 0.05, s * 0.24);
    cairo_line_to(cr, s * 0.05, s * 0.24);
    cairo_line_to(cr, 0, s * 0.18);
    cairo_close_path(cr);
    paint(cr, it.color, s * 0.18, s * 0.24);
    shine(cr, -s * 0.1, -s * 0.26, s * 0.06, s * 0.1);
}

void apple(cairo_t* cr, const Item& it, double s) {
    cairo_move_to(cr, 0, -s * 0.3);
    cairo_curve_to(cr, -s * 0.2, -s * 0.45, -s * 0.48, -s * 0.3, -s * 0.45, s * 0.02);
    cairo_curve_to(cr, -s * 0.42, s * 0.35, -s * 0.15, s * 0.5, 0, s * 0.4);
    cairo_curve_to(cr, s * 0.15, s * 0.5, s * 0.42, s * 0.35, s * 0.45, s * 0.02);
    cairo_curve_to(cr, s * 0.48, -s * 0.3, s * 0.2, -s * 0.45, 0, -s * 0.3);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.42, s * 0.45);
    cairo_move_to(cr, 0, -s * 0.28);
    cairo_line_to(cr, s * 0.05, -s * 0.48);
    stroke(cr, gLine * 1.3, pal::brown);
    leaf(cr, s * 0.05, -s * 0.4, s * 0.26, -0.4, pal::leaf);
    shine(cr, -s * 0.2, -s * 0.12, s * 0.07, s * 0.12, 0.45);
}

void ladybug(cairo_t* cr, const Item& it, double s) {
    // The head goes first and the body covers its lower part: the head reaches down to -0.13 s
    // while the body begins at -0.35 s. The line between the wing cases and the spots then go over
    // the body.
    circlePath(cr, 0, -s * 0.3, s * 0.17);
    paint(cr, pal::ink, -s * 0.47, -s * 0.13);
    ellipse(cr, 0, s * 0.05, s * 0.42, s * 0.4);
    paint(cr, it.color, -s * 0.35, s * 0.45);
    cairo_move_to(cr, 0, -s * 0.34);
    cairo_line_to(cr, 0, s * 0.44);
    stroke(cr, gLine);
    const double spots[6][2] = {{-0.2, -0.08}, {0.2, -0.08}, {-0.22, 0.2}, {0.22, 0.2}, {-0.1, 0.33}, {0.1, 0.33}};
    for (int i = 0; i < 6; ++i) {
        // With detail the same six spots grow from 0.07 s to 0.12 s and turn from dark to cream.
        // Their positions stay as they are.
        circlePath(cr, spots[i][0] * s, spots[i][1] * s, s * (it.detail ? 0.12 : 0.07));
        flat(cr, it.detail ? pal::cream : pal::ink);
    }
}

void snail(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 1.1, s * 0.42);
    cairo_move_to(cr, -s * 0.55, s * 0.4);
    cairo_line_to(cr, s * 0.35, s * 0.4);
    cairo_curve_to(cr, s * 0.5, s * 0.4, s * 0.55, s * 0.25, s * 0.5, s * 0.05);
    cairo_line_to(cr, s * 0.42, -s * 0.05);
    cairo_line_to(cr, s * 0.35, s * 0.25);
    cairo_line_to(cr, -s * 0.55, s * 0.25);
    cairo_close_path(cr);
    paint(cr, pal::peach, -s * 0.05, s * 0.4);
    for (double dx : {0.4, 0.5}) {
        cairo_move_to(cr, s * (dx - 0.02), -s * 0.02);
        cairo_line_to(cr, s * (dx + 0.05), -s * 0.25);
        stroke(cr, gLine);
        circlePath(cr, s * (dx + 0.05), -s * 0.27, s * 0.04);
        flat(cr, pal::ink);
    }
    circlePath(cr, -s * 0.1, 0, s * 0.34);
    paint(cr, it.color, -s * 0.34, s * 0.34);
    cairo_new_path(cr);
    // Draws the shell's spiral as 40 short segments from the outside in. The angle grows to 40 *
    // 0.42 = 16.8 radians, about 2.7 turns, while the radius shrinks from 0.28 s to about 0.025 s.
    // Dividing by 44 and not 40 stops it just short of the centre, and 0.28 s keeps it inside the
    // shell of 0.34 s.
    for (int i = 0; i <= 40; ++i) {
        const double a = i * 0.42, r = s * 0.28 * (1 - i / 44.0);
        const double x = -s * 0.1 + r * std::cos(a), y = r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    stroke(cr, gLine * 0.9, darken(it.color, 0.45));
}

void pineTree(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.6, s * 0.48);
    cairo_rectangle(cr, -s * 0.06, s * 0.3, s * 0.12, s * 0.18);
    paint(cr, pal::brown, s * 0.3, s * 0.48);
    // Three tiers, each lower and wider than the last. For k = 0 the triangle runs from -0.5 s to
    // -0.1 s, for k = 1 from -0.3 s to 0.12 s, for k = 2 from -0.1 s to 0.34 s. Each tip starts
    // above the base of the tier before it, so later tiers overlap earlier ones. The last also
    // covers the top of the trunk at 0.3 s.
    for (int k = 0; k < 3; ++k) {
        const double top = -s * 0.5 + k * s * 0.2, base = -s * 0.1 + k * s * 0.22, half = s * (0.18 + k * 0.07);
        cairo_move_to(cr, 0, top);
        cairo_line_to(cr, half, base);
        cairo_line_to(cr, -half, base);
        cairo_close_path(cr);
        paint(cr, it.color, top, base);
    }
}

void tree(cairo_t* cr, const Item& it, double s) {
    // Host: the fruit at its detail spot changes.
    groundShadow(cr, s * 0.7, s * 0.49);
    cairo_move_to(cr, -s * 0.08, s * 0.49);
    cairo_line_to(cr, -s * 0.06, 0);
    cairo_line_to(cr, s * 0.06, 0);
    cairo_line_to(cr, s * 0.08, s * 0.49);
    cairo_close_path(cr);
    paint(cr, pal::brown, 0, s * 0.49);
    // The crown is three overlapping circles painted as one blob over the top of the trunk. The
    // fruits follow with their own shading ranges, worked out from each centre and the radius of
    // 0.05 s.
    circlePath(cr, -s * 0.2, -s * 0.1, s * 0.22);
    circlePath(cr, s * 0.2, -s * 0.1, s * 0.22);
    circlePath(cr, 0, -s * 0.26, s * 0.25);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    blob(cr, it.color, -s * 0.5, s * 0.12);
    const double fruits[3][2] = {{-0.22, -0.12}, {0.18, -0.3}, {0.16, -0.04}};
    for (int i = 0; i < 3; ++i) {
        circlePath(cr, fruits[i][0] * s, fruits[i][1] * s, s * 0.05);
        paint(cr, pal::red, (fruits[i][1] - 0.05) * s, (fruits[i][1] + 0.05) * s);
    }
    // The centre must stay equal to the one in the tree's table entry, (0, -0.2), because detailOf
    // reports the table's values and not these. The nest is 0.13 s to each side and the pear 0.1
    // s, which fits the radius of 0.14 given there.
    const Detail d{0.0, -0.2, 0.13};
    if (it.detail) {  // a bird's nest instead of a golden pear
        ellipse(cr, d.dx * s, d.dy * s + s * 0.03, s * 0.13, s * 0.07);
        paint(cr, pal::brown, (d.dy - 0.05) * s, (d.dy + 0.1) * s);
        for (double x : {-0.05, 0.04}) {
            ellipse(cr, (d.dx + x) * s, (d.dy - 0.01) * s, s * 0.045, s * 0.055);
            paint(cr, pal::sky, (d.dy - 0.07) * s, (d.dy + 0.05) * s);
        }
    } else {
        circlePath(cr, d.dx * s, d.dy * s, s * 0.1);
        paint(cr, pal::gold, (d.dy - 0.1) * s, (d.dy + 0.1) * s);
    }
}

void house(cairo_t* cr, const Item& it, double s) {
    // Host: its round attic window changes colour and gets a cross.
    const double w = s * 1.1;
    groundShadow(cr, w * 1.1, s * 0.5);
    // The wall starts at -0.05 s, a little above the roof's lower edge at 0, so the roof, painted
    // afterwards, covers the join. Horizontal measures use w, 1.1 times the height, and vertical
    // ones use s.
    cairo_rectangle(cr, -w * 0.4, -s * 0.05, w * 0.8, s * 0.55);
    paint(cr, it.color, -s * 0.05, s * 0.5);
    cairo_move_to(cr, -w * 0.5, 0);
    cairo_line_to(cr, 0, -s * 0.5);
    cairo_line_to(cr, w * 0.5, 0);
    cairo_close_path(cr);
    paint(cr, it.accent, -s * 0.5, 0);
    // The corner radius is a fixed 4 units and does not grow with s, unlike the other measures of
    // the house.
    roundedRect(cr, -w * 0.1, s * 0.18, w * 0.2, s * 0.32, 4);
    paint(cr, pal::brown, s * 0.18, s * 0.5);
    for (int side : {-1, 1}) {
        cairo_rectangle(cr, side * w * 0.26 - w * 0.08, s * 0.08, w * 0.16, s * 0.16);
        paint(cr, pal::sky, s * 0.08, s * 0.24);
    }
    // The window lies at (0, -0.2 s) with a radius of 0.12 s, which must agree with the detail
    // circle of radius 0.13 in the table. The bars of the cross run the full diameter, from -0.12
    // s to 0.12 s across and from -0.32 s to -0.08 s down, so they end on the rim.
    circlePath(cr, 0, -s * 0.2, s * 0.12);
    paint(cr, it.detail ? pal::lemon : pal::sky, -s * 0.32, -s * 0.08);
    if (it.detail) {
        cairo_move_to(cr, -s * 0.12, -s * 0.2);
        cairo_line_to(cr, s * 0.12, -s * 0.2);
        cairo_move_to(cr, 0, -s * 0.32);
        cairo_line_to(cr, 0, -s * 0.08);
        stroke(cr, gLine * 1.4);
    }
}

void umbrella(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.9, s * 0.48);
    // The lean starts after the shadow has been drawn, so the shadow stays level while the pole
    // and canopy tilt by 0.22 radians, about 13 degrees to the right.
    cairo_save(cr);
    cairo_rotate(cr, 0.22);
    cairo_move_to(cr, 0, -s * 0.3);
    cairo_line_to(cr, 0, s * 0.5);
    stroke(cr, gLine * 1.4, pal::outline);
    cairo_move_to(cr, -s * 0.48, -s * 0.12);
    cairo_curve_to(cr, -s * 0.45, -s * 0.55, s * 0.45, -s * 0.55, s * 0.48, -s * 0.12);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.45, -s * 0.12);
    // Two accent panels mirrored by the sign of x. Both start at -0.44 s, where the canopy's curve
    // peaks, and meet the rim between 0.25 s and 0.38 s from the middle, inside the canopy's edge
    // at 0.48 s. That leaves the main colour showing in the centre and at both sides.
    for (double x : {-0.24, 0.24}) {
        cairo_move_to(cr, 0, -s * 0.44);
        cairo_curve_to(cr, x * s * 0.5, -s * 0.35, x * s, -s * 0.2, x * s * 1.05, -s * 0.12);
        cairo_line_to(cr, x * s * 1.6, -s * 0.12);
        cairo_curve_to(cr, x * s * 1.4, -s * 0.3, x * s * 0.8, -s * 0.42, 0, -s * 0.44);
        setColor(cr, it.accent);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void beachBall(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.8, s * 0.45);
    circlePath(cr, 0, 0, s * 0.42);
    paint(cr, pal::white, -s * 0.42, s * 0.42);
    // The coloured panels are ellipses that reach 0.6 s from the centre, past the ball's radius of
    // 0.42 s, so they are clipped to the ball. Each is turned by a further third of a circle, and
    // that rotation is undone before the fill while the path stays where it was put.
    cairo_save(cr);
    circlePath(cr, 0, 0, s * 0.42);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / 3);
        ellipse(cr, 0, -s * 0.3, s * 0.16, s * 0.3);
        cairo_restore(cr);
        flat(cr, i == 0 ? it.color : i == 1 ? it.accent : pal::sky);
    }
    cairo_restore(cr);
    // The panels have covered the inner half of the ball's outline, so it is stroked again once
    // the clip has been lifted.
    circlePath(cr, 0, 0, s * 0.42);
    stroke(cr, gLine);
    shine(cr, -s * 0.16, -s * 0.18, s * 0.08, s * 0.05);
}

void shell(cairo_t* cr, const Item& it, double s) {
    cairo_move_to(cr, 0, s * 0.42);
    cairo_curve_to(cr, -s * 0.6, s * 0.1, -s * 0.5, -s * 0.45, 0, -s * 0.42);
    cairo_curve_to(cr, s * 0.5, -s * 0.45, s * 0.6, s * 0.1, 0, s * 0.42);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.42, s * 0.42);
    // Five ribs fan out from one point near the bottom. At a = 0 the rib goes straight up to -0.38
    // s, and at 0.5 it ends about 0.24 s to the side and 0.33 s up. They share a single stroke
    // after the loop.
    for (double a : {-0.5, -0.25, 0.0, 0.25, 0.5}) {
        cairo_move_to(cr, 0, s * 0.38);
        cairo_line_to(cr, std::sin(a) * s * 0.5, -s * 0.38 * std::cos(a));
    }
    stroke(cr, gLine * 0.8, darken(it.color, 0.35));
}

void starfish(cairo_t* cr, const Item& it, double s) {
    starPath(cr, 0, 0, s * 0.5, s * 0.22);
    paint(cr, it.color, -s * 0.5, s * 0.45);
    for (int i = 0; i < 5; ++i) {
        // Subtracting a quarter turn puts the first dot straight above the centre, as y grows
        // downward. The others follow at steps of 72 degrees.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        circlePath(cr, std::cos(a) * s * 0.22, std::sin(a) * s * 0.22, s * 0.035);
        flat(cr, pal::cream);
    }
}

void sailboat(cairo_t* cr, const Item& it, double s) {
    cairo_move_to(cr, -s * 0.5, s * 0.18);
    cairo_line_to(cr, s * 0.5, s * 0.18);
    cairo_line_to(cr, s * 0.35, s * 0.42);
    cairo_line_to(cr, -s * 0.38, s * 0.42);
    cairo_close_path(cr);
    paint(cr, it.accent, s * 0.18, s * 0.42);
    cairo_move_to(cr, 0, s * 0.18);
    cairo_line_to(cr, 0, -s * 0.5);
    stroke(cr, gLine * 1.3);
    cairo_move_to(cr, s * 0.04, -s * 0.46);
    cairo_line_to(cr, s * 0.42, s * 0.1);
    cairo_line_to(cr, s * 0.04, s * 0.1);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.46, s * 0.1);
    cairo_move_to(cr, -s * 0.04, -s * 0.3);
    cairo_line_to(cr, -s * 0.3, s * 0.1);
    cairo_line_to(cr, -s * 0.04, s * 0.1);
    cairo_close_path(cr);
    paint(cr, pal::cream, -s * 0.3, s * 0.1);
}

void crab(cairo_t* cr, const Item& it, double s) {
    // Legs, claws and eyes are drawn for each side in turn, and the body comes after the loop. The
    // legs begin at 0.2 s, inside the body's half width of 0.32 s, so their inner ends are hidden,
    // and so are the feet of the eye stalks.
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, side * s * 0.2, s * (0.05 + k * 0.08));
            cairo_line_to(cr, side * s * 0.48, s * (0.15 + k * 0.12));
        }
        stroke(cr, gLine * 1.2);
        circlePath(cr, side * s * 0.38, -s * 0.28, s * 0.13);
        paint(cr, it.color, -s * 0.4, -s * 0.15);
        cairo_move_to(cr, side * s * 0.1, -s * 0.15);
        cairo_line_to(cr, side * s * 0.1, -s * 0.32);
        stroke(cr, gLine);
        circlePath(cr, side * s * 0.1, -s * 0.34, s * 0.05);
        paint(cr, pal::white, -s * 0.4, -s * 0.3);
    }
    ellipse(cr, 0, s * 0.05, s * 0.32, s * 0.22);
    paint(cr, it.color, -s * 0.17, s * 0.27);
}

void fish(cairo_t* cr, const Item& it, double s) {
    cairo_move_to(cr, s * 0.5, 0);
    cairo_curve_to(cr, s * 0.3, -s * 0.38, -s * 0.2, -s * 0.35, -s * 0.3, 0);
    cairo_curve_to(cr, -s * 0.2, s * 0.35, s * 0.3, s * 0.38, s * 0.5, 0);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.3, s * 0.3);
    cairo_move_to(cr, -s * 0.26, 0);
    cairo_line_to(cr, -s * 0.55, -s * 0.25);
    cairo_line_to(cr, -s * 0.55, s * 0.25);
    cairo_close_path(cr);
    paint(cr, it.accent, -s * 0.25, s * 0.25);
    // Here detail takes something away: the two stripes are left out and nothing is drawn in their
    // place.
    if (!it.detail)
        for (double x : {0.0, 0.14}) {
            cairo_move_to(cr, x * s, -s * 0.26);
            cairo_curve_to(cr, (x + 0.06) * s, -s * 0.1, (x + 0.06) * s, s * 0.1, x * s, s * 0.26);
            stroke(cr, gLine * 1.6, it.accent);
        }
    circlePath(cr, s * 0.32, -s * 0.06, s * 0.06);
    flat(cr, pal::ink);
}

void kite(cairo_t* cr, const Item& it, double s) {
    // The string and its bows come before the sail, which hides the string's start at 0.15 s, its
    // own lowest corner. The two crossing spars go on last.
    cairo_move_to(cr, 0, s * 0.15);
    cairo_curve_to(cr, s * 0.2, s * 0.3, -s * 0.1, s * 0.4, s * 0.15, s * 0.5);
    stroke(cr, gLine * 0.8);
    for (double y : {0.28, 0.4}) {
        cairo_move_to(cr, s * 0.02, s * y);
        cairo_line_to(cr, s * 0.12, s * (y - 0.06));
        cairo_line_to(cr, s * 0.12, s * (y + 0.04));
        cairo_close_path(cr);
        paint(cr, it.accent, s * (y - 0.06), s * (y + 0.04));
    }
    cairo_move_to(cr, 0, -s * 0.5);
    cairo_line_to(cr, s * 0.28, -s * 0.12);
    cairo_line_to(cr, 0, s * 0.15);
    cairo_line_to(cr, -s * 0.28, -s * 0.12);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.5, s * 0.15);
    cairo_move_to(cr, 0, -s * 0.5);
    cairo_line_to(cr, 0, s * 0.15);
    cairo_move_to(cr, -s * 0.28, -s * 0.12);
    cairo_line_to(cr, s * 0.28, -s * 0.12);
    stroke(cr, gLine * 0.8);
}

void duck(cairo_t* cr, const Item& it, double s) {
    // A faint, flat ellipse suggests the water. It is drawn first so that the body sits in it.
    ellipse(cr, 0, s * 0.28, s * 0.5, s * 0.08);
    flat(cr, pal::white, 0.35);
    cairo_move_to(cr, -s * 0.48, 0);
    cairo_curve_to(cr, -s * 0.45, s * 0.32, s * 0.3, s * 0.35, s * 0.38, s * 0.05);
    cairo_line_to(cr, -s * 0.1, s * 0.0);
    cairo_curve_to(cr, -s * 0.3, -s * 0.05, -s * 0.42, -s * 0.12, -s * 0.48, 0);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.1, s * 0.3);
    circlePath(cr, s * 0.2, -s * 0.2, s * 0.18);
    // The head normally matches the body, and with detail it turns to a fixed green. The bill and
    // eye follow because they overlap the head.
    paint(cr, it.detail ? pal::moss : it.color, -s * 0.38, -s * 0.02);
    cairo_move_to(cr, s * 0.34, -s * 0.24);
    cairo_line_to(cr, s * 0.52, -s * 0.18);
    cairo_line_to(cr, s * 0.34, -s * 0.12);
    cairo_close_path(cr);
    paint(cr, pal::orange, -s * 0.24, -s * 0.12);
    circlePath(cr, s * 0.24, -s * 0.24, s * 0.035);
    flat(cr, pal::ink);
}

// [Indoors and town] ------------------------------------------------------------------

void cup(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.85, s * 0.44);
    // The arc needs an empty path, or cairo would draw a line to its start from wherever the last
    // shape ended. The handle runs from -M_PI / 2 to M_PI / 2, the right half of the circle, and
    // the cup painted later covers its two ends.
    cairo_new_path(cr);
    cairo_arc(cr, s * 0.3, 0, s * 0.16, -M_PI / 2, M_PI / 2);
    stroke(cr, gLine * 3.4);
    cairo_arc(cr, s * 0.3, 0, s * 0.16, -M_PI / 2, M_PI / 2);
    stroke(cr, gLine * 1.4, it.color);
    cairo_move_to(cr, -s * 0.32, -s * 0.3);
    cairo_line_to(cr, s * 0.32, -s * 0.3);
    cairo_line_to(cr, s * 0.26, s * 0.38);
    cairo_curve_to(cr, s * 0.1, s * 0.44, -s * 0.1, s * 0.44, -s * 0.26, s * 0.38);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.3, s * 0.4);
    cairo_rectangle(cr, -s * 0.29, -s * 0.1, s * 0.58, s * 0.22);
    flat(cr, it.detail ? contrast(it.accent) : it.accent);
    ellipse(cr, 0, -s * 0.3, s * 0.32, s * 0.07);
    paint(cr, pal::brown, -s * 0.37, -s * 0.23);
    for (double x : {-0.1, 0.1}) {
        cairo_move_to(cr, x * s, -s * 0.4);
        cairo_curve_to(cr, (x - 0.06) * s, -s * 0.46, (x + 0.06) * s, -s * 0.5, x * s, -s * 0.56);
        stroke(cr, gLine, pal::white, 0.7);
    }
}

void teapot(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.9, s * 0.42);
    // The spout is a thick curve stroked twice, with 3.6 and then 1.6 times gLine, which leaves a
    // border of exactly gLine on each side. The handle is made in the same way from a left half
    // circle. The body then hides where both are attached.
    cairo_move_to(cr, s * 0.25, 0);
    cairo_curve_to(cr, s * 0.45, -s * 0.02, s * 0.48, -s * 0.2, s * 0.58, -s * 0.25);
    stroke(cr, gLine * 3.6);
    cairo_move_to(cr, s * 0.25, 0);
    cairo_curve_to(cr, s * 0.45, -s * 0.02, s * 0.48, -s * 0.2, s * 0.58, -s * 0.25);
    stroke(cr, gLine * 1.6, it.color);
    cairo_new_path(cr);
    cairo_arc(cr, -s * 0.38, s * 0.05, s * 0.16, M_PI / 2, 3 * M_PI / 2);
    stroke(cr, gLine * 3.2);
    cairo_arc(cr, -s * 0.38, s * 0.05, s * 0.16, M_PI / 2, 3 * M_PI / 2);
    stroke(cr, gLine * 1.3, it.color);
    ellipse(cr, 0, s * 0.08, s * 0.38, s * 0.32);
    paint(cr, it.color, -s * 0.24, s * 0.4);
    // Worked out once so that the lid and its knob stay the same colour. With detail the round
    // mark on the body takes it too, so all three change together.
    const Rgb lid = it.detail ? contrast(it.accent) : it.accent;
    ellipse(cr, 0, -s * 0.22, s * 0.22, s * 0.07);
    paint(cr, lid, -s * 0.29, -s * 0.15);
    circlePath(cr, 0, -s * 0.32, s * 0.07);
    paint(cr, lid, -s * 0.39, -s * 0.25);
    circlePath(cr, 0, s * 0.1, s * 0.15);
    flat(cr, it.detail ? lid : pal::cream);
}

void books(cairo_t* cr, const Item& it, double s) {
    const Rgb cols[3] = {it.color, it.accent, pal::teal};
    const double widths[3] = {0.2, 0.16, 0.22};
    // x is the left edge of the next book and moves on by each width. The widths add up to 0.58,
    // so after the loop it stands at 0.28 s, and the leaning book is placed from there. Changing a
    // width moves that book as well.
    double x = -s * 0.3;
    for (int i = 0; i < 3; ++i) {
        const double h = s * (0.8 + 0.1 * (i % 2)), w = s * widths[i];
        cairo_rectangle(cr, x, s * 0.45 - h, w, h);
        // Detail recolours the middle book and leaves the others alone.
        paint(cr, i == 1 && it.detail ? pal::gold : cols[i], s * 0.45 - h, s * 0.45);
        cairo_move_to(cr, x + w * 0.2, s * 0.45 - h * 0.8);
        cairo_line_to(cr, x + w * 0.8, s * 0.45 - h * 0.8);
        stroke(cr, gLine, pal::cream);
        x += w;
    }
    cairo_save(cr);
    cairo_translate(cr, x + s * 0.08, s * 0.45);
    // The leaning book turns about the middle of its bottom edge, which keeps it on the same base
    // line of 0.45 s as the rest. The rotation is undone before painting, so its shading runs
    // straight down like theirs.
    cairo_rotate(cr, 0.3);
    cairo_rectangle(cr, -s * 0.08, -s * 0.72, s * 0.16, s * 0.72);
    cairo_restore(cr);
    paint(cr, pal::berry, -s * 0.3, s * 0.45);
}

void lamp(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.6, s * 0.47);
    ellipse(cr, 0, s * 0.44, s * 0.22, s * 0.06);
    paint(cr, pal::brown, s * 0.38, s * 0.5);
    cairo_move_to(cr, 0, s * 0.42);
    cairo_line_to(cr, 0, -s * 0.05);
    stroke(cr, gLine * 2.2);
    cairo_move_to(cr, 0, s * 0.42);
    cairo_line_to(cr, 0, -s * 0.05);
    stroke(cr, gLine, pal::gold);
    cairo_move_to(cr, -s * 0.18, -s * 0.45);
    cairo_line_to(cr, s * 0.18, -s * 0.45);
    cairo_line_to(cr, s * 0.34, -s * 0.02);
    cairo_line_to(cr, -s * 0.34, -s * 0.02);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.45, -s * 0.02);
    if (it.detail)
        for (double x : {-0.2, 0.0, 0.2}) {
            circlePath(cr, x * s, -s * 0.2, s * 0.05);
            flat(cr, pal::cream);
        }
}

void wallClock(cairo_t* cr, const Item& it, double s) {
    circlePath(cr, 0, 0, s * 0.47);
    paint(cr, it.color, -s * 0.47, s * 0.47);
    circlePath(cr, 0, 0, s * 0.37);
    // The face is not drawn with paint because it needs more light, much less shade and a thinner
    // line than the usual values give.
    fillShaded(cr, it.detail ? pal::lemon : pal::cream, -s * 0.37, s * 0.37, 0.5, 0.05);
    stroke(cr, gLine * 0.8);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, std::cos(a) * s * 0.3, std::sin(a) * s * 0.3);
        cairo_line_to(cr, std::cos(a) * s * 0.34, std::sin(a) * s * 0.34);
    }
    stroke(cr, gLine * 0.8);
    // Angles are in radians clockwise from twelve, so x uses the sine and y the negative cosine.
    // An hour value of -1.0 points about 57 degrees to the left of twelve, while 2.2 points about
    // 126 degrees to the right of it. Detail moves both hands and also tints the face.
    const double hour = it.detail ? 2.2 : -1.0, minute = it.detail ? -0.6 : 1.1;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::sin(hour) * s * 0.18, -std::cos(hour) * s * 0.18);
    stroke(cr, gLine * 1.8);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::sin(minute) * s * 0.28, -std::cos(minute) * s * 0.28);
    stroke(cr, gLine * 1.2, pal::berry);
}

void pottedPlant(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.6, s * 0.47);
    // Five leaves spread about straight up in steps of 0.45 radians, so the outer ones lean about
    // 52 degrees to each side. They start at -0.02 s and are drawn before the pot, whose rim from
    // -0.04 s to 0.06 s hides where they meet.
    for (int i = 0; i < 5; ++i) leaf(cr, 0, -s * 0.02, s * 0.42, -M_PI / 2 + (i - 2) * 0.45, it.accent);
    if (it.detail) {
        circlePath(cr, 0, -s * 0.4, s * 0.09);
        paint(cr, pal::coral, -s * 0.49, -s * 0.31);
    }
    cairo_move_to(cr, -s * 0.24, 0);
    cairo_line_to(cr, s * 0.24, 0);
    cairo_line_to(cr, s * 0.18, s * 0.47);
    cairo_line_to(cr, -s * 0.18, s * 0.47);
    cairo_close_path(cr);
    paint(cr, it.color, 0, s * 0.47);
    cairo_rectangle(cr, -s * 0.27, -s * 0.04, s * 0.54, s * 0.1);
    paint(cr, darken(it.color, 0.1), -s * 0.04, s * 0.06);
}

void painting(cairo_t* cr, const Item& it, double s) {
    const double w = s * 0.62, h = s * 0.47;
    cairo_rectangle(cr, -w, -h, 2 * w, 2 * h);
    paint(cr, it.color, -h, h);
    cairo_rectangle(cr, -w * 0.8, -h * 0.74, w * 1.6, h * 1.48);
    paint(cr, it.detail ? pal::apricot : pal::sky, -h, h);  // a sunset instead of a blue sky
    // The hill comes after the sky and the sun after the hill. The hill and sky share the same
    // inner rectangle, 0.8 w by 0.74 h to each side, so a change to one edge must be made in both.
    cairo_move_to(cr, -w * 0.8, h * 0.74);
    cairo_curve_to(cr, -w * 0.3, -h * 0.1, w * 0.1, h * 0.2, w * 0.8, -h * 0.1);
    cairo_line_to(cr, w * 0.8, h * 0.74);
    cairo_close_path(cr);
    paint(cr, pal::leaf, -h * 0.1, h * 0.74);
    circlePath(cr, w * 0.45, -h * 0.35, h * 0.2);
    paint(cr, it.detail ? pal::lavender : pal::gold, -h * 0.55, -h * 0.15);
}

void ball(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.8, s * 0.45);
    circlePath(cr, 0, 0, s * 0.42);
    paint(cr, it.color, -s * 0.42, s * 0.42);
    cairo_move_to(cr, -s * 0.42, 0);
    cairo_curve_to(cr, -s * 0.2, s * 0.15, s * 0.2, s * 0.15, s * 0.42, 0);
    stroke(cr, gLine * 1.6, it.accent);
    // The star is drawn over the stripe, which would otherwise cut across it, and under the
    // highlight.
    if (it.detail) {
        starPath(cr, 0, 0, s * 0.26, s * 0.12);
        flat(cr, pal::cream);
    }
    shine(cr, -s * 0.15, -s * 0.2, s * 0.09, s * 0.05);
}

void candle(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.5, s * 0.47);
    ellipse(cr, 0, s * 0.43, s * 0.22, s * 0.06);
    paint(cr, pal::gold, s * 0.37, s * 0.49);
    roundedRect(cr, -s * 0.11, -s * 0.12, s * 0.22, s * 0.55, 3);
    paint(cr, it.color, -s * 0.12, s * 0.43);
    if (it.detail)  // stripes round the candle
        for (int i = 0; i < 3; ++i) {
            // Stripes start at -0.05 s, 0.11 s and 0.27 s. The last ends at 0.34 s, above the
            // candle's foot at 0.43 s, and all are as wide as the candle itself. Detail changes
            // the colour of the flame too.
            cairo_rectangle(cr, -s * 0.11, -s * 0.05 + i * s * 0.16, s * 0.22, s * 0.07);
            flat(cr, contrast(it.color));
        }
    cairo_move_to(cr, 0, -s * 0.12);
    cairo_line_to(cr, 0, -s * 0.2);
    stroke(cr, gLine);
    cairo_move_to(cr, 0, -s * 0.48);
    cairo_curve_to(cr, s * 0.12, -s * 0.3, s * 0.08, -s * 0.18, 0, -s * 0.18);
    cairo_curve_to(cr, -s * 0.08, -s * 0.18, -s * 0.12, -s * 0.3, 0, -s * 0.48);
    cairo_close_path(cr);
    paint(cr, it.detail ? pal::lavender : pal::orange, -s * 0.48, -s * 0.18);
}

void toyCar(cairo_t* cr, const Item& it, double s) {
    // faces right
    groundShadow(cr, s * 1.1, s * 0.4);
    cairo_move_to(cr, -s * 0.55, s * 0.25);
    cairo_line_to(cr, -s * 0.55, -s * 0.02);
    cairo_line_to(cr, -s * 0.3, -s * 0.05);
    cairo_line_to(cr, -s * 0.15, -s * 0.3);
    cairo_line_to(cr, s * 0.2, -s * 0.3);
    cairo_line_to(cr, s * 0.35, -s * 0.05);
    cairo_line_to(cr, s * 0.55, 0.0);
    cairo_line_to(cr, s * 0.55, s * 0.25);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.3, s * 0.25);
    cairo_move_to(cr, -s * 0.1, -s * 0.22);
    cairo_line_to(cr, s * 0.16, -s * 0.22);
    cairo_line_to(cr, s * 0.26, -s * 0.06);
    cairo_line_to(cr, -s * 0.18, -s * 0.06);
    cairo_close_path(cr);
    paint(cr, it.detail ? pal::gold : pal::sky, -s * 0.22, -s * 0.06);
    // The wheels are painted after the body and reach below its lower edge at 0.25 s, down to 0.39
    // s. Each has a small cream hub without an outline.
    for (double x : {-0.3, 0.3}) {
        circlePath(cr, x * s, s * 0.26, s * 0.13);
        paint(cr, pal::ink, s * 0.13, s * 0.39);
        circlePath(cr, x * s, s * 0.26, s * 0.05);
        flat(cr, pal::cream);
    }
    circlePath(cr, s * 0.5, s * 0.08, s * 0.04);
    flat(cr, pal::lemon);
}

// Toy cars and cars share one drawing, so a change to toyCar alters both. The separate function
// gives the second kind its own entry in the table.
void car(cairo_t* cr, const Item& it, double s) { toyCar(cr, it, s); }

void streetLamp(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.3, s * 0.49);
    // The post is drawn first, then the foot, the glass and the cap. The glass is the part that
    // changes, from pale yellow to coral.
    cairo_rectangle(cr, -s * 0.03, -s * 0.3, s * 0.06, s * 0.79);
    paint(cr, it.color, -s * 0.3, s * 0.49);
    roundedRect(cr, -s * 0.08, s * 0.4, s * 0.16, s * 0.09, 2);
    paint(cr, it.color, s * 0.4, s * 0.49);
    cairo_move_to(cr, -s * 0.12, -s * 0.3);
    cairo_line_to(cr, s * 0.12, -s * 0.3);
    cairo_line_to(cr, s * 0.09, -s * 0.45);
    cairo_line_to(cr, -s * 0.09, -s * 0.45);
    cairo_close_path(cr);
    paint(cr, it.detail ? pal::coral : pal::lemon, -s * 0.45, -s * 0.3);
    cairo_move_to(cr, -s * 0.12, -s * 0.45);
    cairo_line_to(cr, 0, -s * 0.5);
    cairo_line_to(cr, s * 0.12, -s * 0.45);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.5, -s * 0.45);
}

void shopWindow(cairo_t* cr, const Item& it, double s) {
    const double w = s * 0.4, h = s * 0.46;
    cairo_rectangle(cr, -w, -h, 2 * w, 2 * h);
    paint(cr, pal::cream, -h, h);
    cairo_rectangle(cr, -w * 0.8, -h * 0.8, w * 1.6, h * 1.6);
    paint(cr, pal::sky, -h, h);
    cairo_move_to(cr, 0, -h * 0.8);
    cairo_line_to(cr, 0, h * 0.8);
    cairo_move_to(cr, -w * 0.8, 0);
    cairo_line_to(cr, w * 0.8, 0);
    stroke(cr, gLine * 1.2, pal::cream);
    // Curtains drawn over the glass.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * w * 0.8, -h * 0.8);
        cairo_line_to(cr, side * w * 0.2, -h * 0.8);
        // Each curtain hangs from the top of the glass and is drawn in towards the side, ending at
        // 0.5 h. The glass is 0.8 of the frame in both directions, and the curtains use the same
        // 0.8 to stay inside the frame.
        cairo_curve_to(cr, side * w * 0.5, -h * 0.2, side * w * 0.5, h * 0.3, side * w * 0.8, h * 0.5);
        cairo_close_path(cr);
        paint(cr, it.detail ? pal::teal : it.color, -h * 0.8, h * 0.5);
    }
    cairo_rectangle(cr, -w * 1.1, h * 0.9, w * 2.2, h * 0.15);
    paint(cr, it.accent, h * 0.9, h * 1.05);
}

void cupcake(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.7, s * 0.46);
    cairo_move_to(cr, -s * 0.3, 0);
    cairo_line_to(cr, s * 0.3, 0);
    cairo_line_to(cr, s * 0.22, s * 0.45);
    cairo_line_to(cr, -s * 0.22, s * 0.45);
    cairo_close_path(cr);
    paint(cr, it.detail ? contrast(it.accent) : it.accent, 0, s * 0.45);
    for (double x : {-0.12, 0.0, 0.12}) {
        // The pleats lean inwards: each lower end is at 0.8 of its upper x, following the paper
        // case as it narrows from 0.3 s to 0.22 s. The icing is painted afterwards and hides the
        // upper edge of the case.
        cairo_move_to(cr, x * s, s * 0.03);
        cairo_line_to(cr, x * s * 0.8, s * 0.42);
    }
    stroke(cr, gLine * 0.7, darken(it.accent, 0.3));
    cairo_move_to(cr, -s * 0.36, s * 0.02);
    cairo_curve_to(cr, -s * 0.42, -s * 0.25, -s * 0.1, -s * 0.3, 0, -s * 0.32);
    cairo_curve_to(cr, s * 0.1, -s * 0.3, s * 0.42, -s * 0.25, s * 0.36, s * 0.02);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.32, s * 0.02);
    circlePath(cr, 0, -s * 0.36, s * 0.1);
    paint(cr, it.detail ? pal::leaf : pal::red, -s * 0.46, -s * 0.26);
}

void bottle(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.45, s * 0.47);
    cairo_move_to(cr, -s * 0.06, -s * 0.48);
    cairo_line_to(cr, s * 0.06, -s * 0.48);
    cairo_line_to(cr, s * 0.06, -s * 0.25);
    cairo_curve_to(cr, s * 0.2, -s * 0.18, s * 0.2, -s * 0.1, s * 0.2, 0);
    cairo_line_to(cr, s * 0.2, s * 0.45);
    cairo_line_to(cr, -s * 0.2, s * 0.45);
    cairo_line_to(cr, -s * 0.2, 0);
    cairo_curve_to(cr, -s * 0.2, -s * 0.1, -s * 0.2, -s * 0.18, -s * 0.06, -s * 0.25);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.48, s * 0.45);
    // The label has the full width of the straight part of the bottle, 0.2 s to each side. Its
    // detail colour is chosen against the bottle's colour, so it stands out on any of them.
    cairo_rectangle(cr, -s * 0.2, s * 0.0, s * 0.4, s * 0.32);
    paint(cr, it.detail ? contrast(it.color) : pal::cream, s * 0.0, s * 0.32);
    shine(cr, -s * 0.1, -s * 0.05, s * 0.03, s * 0.1, 0.5);
}

// [Far and fantastic] -----------------------------------------------------------------

void planet(cairo_t* cr, const Item& it, double s) {
    circlePath(cr, 0, 0, s * 0.3);
    paint(cr, it.color, -s * 0.3, s * 0.3);
    // The darker band is an ellipse 0.4 s to each side, wider than the planet's radius of 0.3 s,
    // so it is clipped to the disc.
    cairo_save(cr);
    circlePath(cr, 0, 0, s * 0.3);
    cairo_clip(cr);
    ellipse(cr, 0, -s * 0.05, s * 0.4, s * 0.06);
    flat(cr, darken(it.color, 0.15), 0.7);
    cairo_restore(cr);
    if (!it.detail) {
        cairo_save(cr);
        cairo_rotate(cr, -0.3);
        cairo_new_path(cr);
        cairo_save(cr);
        // Squashing a circle of radius 0.5 s to 0.28 of its height gives a flat ring. The arc from
        // 0 to M_PI is the lower half, as y grows downward, so only the part passing in front of
        // the planet is drawn. The scale is undone before stroking to keep the line equally thick
        // all along. Detail leaves the ring out.
        cairo_scale(cr, 1, 0.28);
        cairo_arc(cr, 0, 0, s * 0.5, 0, M_PI);
        cairo_restore(cr);
        cairo_set_line_width(cr, gLine * 3);
        setColor(cr, pal::outline);
        // Preserving the path lets the dark stroke and the narrower coloured one use the same arc.
        // The widths of 3 and 1.5 times gLine leave 0.75 gLine of border on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, gLine * 1.5);
        setColor(cr, it.accent);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    shine(cr, -s * 0.1, -s * 0.14, s * 0.07, s * 0.04);
}

void star(cairo_t* cr, const Item& it, double s) {
    // A larger inner radius makes the points shorter and blunter, so detail changes the star's
    // outline and not its colour.
    starPath(cr, 0, 0, s * 0.5, s * (it.detail ? 0.32 : 0.22));
    paint(cr, it.color, -s * 0.5, s * 0.45);
    shine(cr, -s * 0.06, -s * 0.1, s * 0.05, s * 0.08, 0.5);
}

void rocket(cairo_t* cr, const Item& it, double s) {
    // The whole rocket is drawn in a frame turned by 0.35 radians, about 20 degrees, and is
    // painted inside it. The shading therefore runs along the rocket's axis. The flame and fins
    // come first so that the hull covers where they join.
    cairo_save(cr);
    cairo_rotate(cr, 0.35);
    cairo_move_to(cr, -s * 0.08, s * 0.3);
    cairo_line_to(cr, 0, s * 0.5);
    cairo_line_to(cr, s * 0.08, s * 0.3);
    cairo_close_path(cr);
    paint(cr, pal::orange, s * 0.3, s * 0.5);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * s * 0.1, s * 0.05);
        cairo_line_to(cr, side * s * 0.25, s * 0.32);
        cairo_line_to(cr, side * s * 0.08, s * 0.28);
        cairo_close_path(cr);
        paint(cr, it.detail ? contrast(it.accent) : it.accent, s * 0.05, s * 0.32);
    }
    cairo_move_to(cr, 0, -s * 0.5);
    cairo_curve_to(cr, s * 0.2, -s * 0.3, s * 0.16, s * 0.1, s * 0.12, s * 0.3);
    cairo_line_to(cr, -s * 0.12, s * 0.3);
    cairo_curve_to(cr, -s * 0.16, s * 0.1, -s * 0.2, -s * 0.3, 0, -s * 0.5);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.5, s * 0.3);
    circlePath(cr, 0, -s * 0.12, s * 0.08);
    paint(cr, it.detail ? pal::coral : pal::sky, -s * 0.2, -s * 0.04);
    cairo_restore(cr);
}

void crystal(cairo_t* cr, const Item& it, double s) {
    // Each row holds the x position of the foot, the height as a share of 0.9 s, and the lean in
    // radians. The middle one is full height and upright, from 0.45 s up to -0.45 s. Rows are
    // drawn in order, so later shards stand in front.
    const double parts[3][3] = {{-0.2, 0.7, -0.25}, {0.0, 1.0, 0.0}, {0.2, 0.6, 0.3}};
    for (const auto& p : parts) {
        cairo_save(cr);
        cairo_translate(cr, p[0] * s, s * 0.45);
        cairo_rotate(cr, p[2]);
        const double h = s * 0.9 * p[1], w = s * 0.12;
        cairo_move_to(cr, -w, 0);
        cairo_line_to(cr, -w, -h * 0.8);
        cairo_line_to(cr, 0, -h);
        cairo_line_to(cr, w, -h * 0.8);
        cairo_line_to(cr, w, 0);
        cairo_close_path(cr);
        // Leaving the shard's own frame before painting gives all three the same gradient from
        // -0.5 s to 0.45 s, so they look lit as one group.
        cairo_restore(cr);
        paint(cr, it.color, -s * 0.5, s * 0.45);
    }
    if (it.detail) {
        circlePath(cr, 0, s * 0.35, s * 0.1);
        paint(cr, pal::gold, s * 0.25, s * 0.45);
    }
}

void gem(cairo_t* cr, const Item& it, double s) {
    cairo_move_to(cr, -s * 0.45, -s * 0.12);
    cairo_line_to(cr, -s * 0.25, -s * 0.38);
    cairo_line_to(cr, s * 0.25, -s * 0.38);
    cairo_line_to(cr, s * 0.45, -s * 0.12);
    cairo_line_to(cr, 0, s * 0.42);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.38, s * 0.42);
    // Facet lines: one straight across at the widest point and two running from it to the lower
    // tip. They use a darker shade of the stone, as the outline colour would look too heavy inside
    // it.
    cairo_move_to(cr, -s * 0.45, -s * 0.12);
    cairo_line_to(cr, s * 0.45, -s * 0.12);
    cairo_move_to(cr, -s * 0.15, -s * 0.12);
    cairo_line_to(cr, 0, s * 0.42);
    cairo_line_to(cr, s * 0.15, -s * 0.12);
    stroke(cr, gLine * 0.8, darken(it.color, 0.35));
    cairo_move_to(cr, -s * 0.25, -s * 0.38);
    cairo_line_to(cr, -s * 0.12, -s * 0.12);
    cairo_line_to(cr, s * 0.0, -s * 0.38);
    cairo_close_path(cr);
    flat(cr, pal::white, 0.45);
}

void ufo(cairo_t* cr, const Item& it, double s) {
    // The dome is a full ellipse, and the saucer painted over it hides the lower part, so just the
    // upper part is seen.
    ellipse(cr, 0, -s * 0.08, s * 0.22, s * 0.22);
    paint(cr, it.detail ? pal::rose : pal::mint, -s * 0.3, s * 0.1);
    ellipse(cr, 0, s * 0.08, s * 0.5, s * 0.15);
    paint(cr, it.color, -s * 0.07, s * 0.23);
    for (double x : {-0.3, 0.0, 0.3}) {
        circlePath(cr, x * s, s * 0.1, s * 0.04);
        flat(cr, pal::lemon);
    }
    shine(cr, -s * 0.08, -s * 0.18, s * 0.05, s * 0.04);
}

void moon(cairo_t* cr, const Item& it, double s) {
    // A disc with a bite taken out: drawn in a group so the bite is cut clean.
    cairo_push_group(cr);
    circlePath(cr, 0, 0, s * 0.45);
    paint(cr, it.color, -s * 0.45, s * 0.45);
    circlePath(cr, -s * 0.28, s * 0.12, s * 0.05);
    flat(cr, darken(it.color, 0.15));
    // The clear operator erases what it touches, here just inside the group. Drawn straight onto
    // the picture it would wipe out the background as well. The operator has to go back to OVER
    // before the next stroke, or that stroke would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    circlePath(cr, s * 0.22, -s * 0.12, s * 0.36);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_save(cr);
    // The bite's circle reaches beyond the moon, so its outline is clipped to the disc. Adding
    // gLine to the radius leaves room for the moon's own outline, half of which lies outside 0.45
    // s.
    circlePath(cr, 0, 0, s * 0.45 + gLine);
    cairo_clip(cr);
    circlePath(cr, s * 0.22, -s * 0.12, s * 0.36);
    stroke(cr, gLine);
    cairo_restore(cr);
    // Ends the group and lays the finished crescent over the picture in one step, so the
    // background shows through the bite.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void jellyfish(cairo_t* cr, const Item& it, double s) {
    for (int i = 0; i < 4; ++i) {
        // Four tentacles at -0.24 s, -0.08 s, 0.08 s and 0.24 s, gathered in one path and stroked
        // together. The bell is painted afterwards and covers their upper ends. Detail doubles
        // their width and changes their colour.
        const double x = (-0.24 + i * 0.16) * s;
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + s * 0.08, s * 0.15, x - s * 0.08, s * 0.3, x + s * 0.03, s * 0.48);
    }
    stroke(cr, gLine * (it.detail ? 2.4 : 1.2), it.detail ? contrast(it.color) : darken(it.color, 0.2));
    cairo_move_to(cr, -s * 0.38, s * 0.02);
    cairo_curve_to(cr, -s * 0.4, -s * 0.55, s * 0.4, -s * 0.55, s * 0.38, s * 0.02);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.42, s * 0.02);
    for (double x : {-0.13, 0.13}) {
        circlePath(cr, x * s, -s * 0.15, s * 0.04);
        flat(cr, pal::ink);
    }
    if (it.detail) {
        circlePath(cr, 0, -s * 0.3, s * 0.06);
        flat(cr, pal::white);
    }
}

void coral(cairo_t* cr, const Item& it, double s) {
    cairo_new_path(cr);
    // Each row is one branch as start x, start y, end x, end y. The first is the trunk and the
    // rest grow from it or from another branch.
    const double branches[5][4] = {{0, 0.45, 0, -0.2}, {0, 0.1, -0.25, -0.3}, {0, 0.0, 0.28, -0.38},
                                   {-0.12, -0.15, -0.3, -0.48}, {0.14, -0.18, 0.12, -0.5}};
    for (const auto& b : branches) {
        cairo_move_to(cr, b[0] * s, b[1] * s);
        cairo_line_to(cr, b[2] * s, b[3] * s);
    }
    // All branches are stroked in the dark outline first and then all again in colour. Doing it
    // branch by branch would leave dark lines across the joints. The extra width of twice gLine
    // gives a border of gLine on each side.
    stroke(cr, s * 0.16 + gLine * 2);
    for (const auto& b : branches) {
        cairo_move_to(cr, b[0] * s, b[1] * s);
        cairo_line_to(cr, b[2] * s, b[3] * s);
    }
    stroke(cr, s * 0.16, it.color);
    if (it.detail)
        for (int i = 0; i < 4; ++i) {
            // Starting at i + 1 skips the trunk, so the lemon tips go on the ends of the four side
            // branches.
            circlePath(cr, branches[i + 1][2] * s, branches[i + 1][3] * s, s * 0.1);
            paint(cr, pal::lemon, (branches[i + 1][3] - 0.1) * s, (branches[i + 1][3] + 0.1) * s);
        }
}

void seaweed(cairo_t* cr, const Item& it, double s) {
    // Unlike coral, each strand gets its outline and colour before the next begins, so the strands
    // stay separate where they cross. The comparison k == 0 counts as 1 for the middle strand,
    // which reaches -0.45 s while the others stop at -0.3 s. Both copies of the curve must stay
    // alike.
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, k * s * 0.14, s * 0.5);
        cairo_curve_to(cr, k * s * 0.14 + s * 0.2, s * 0.2, k * s * 0.14 - s * 0.2, -s * 0.1,
                       k * s * 0.14 + s * 0.05, -s * (0.3 + 0.15 * (k == 0)));
        stroke(cr, s * 0.1 + gLine * 2);
        cairo_move_to(cr, k * s * 0.14, s * 0.5);
        cairo_curve_to(cr, k * s * 0.14 + s * 0.2, s * 0.2, k * s * 0.14 - s * 0.2, -s * 0.1,
                       k * s * 0.14 + s * 0.05, -s * (0.3 + 0.15 * (k == 0)));
        stroke(cr, s * 0.1, it.color);
    }
}

void bubble(cairo_t* cr, const Item& it, double s) {
    circlePath(cr, 0, 0, s * 0.45);
    setColor(cr, it.color, 0.35);
    // The path is kept for the white rim. The body is filled at 0.35 opacity, so the scene behind
    // shows through, and a dark outline is left out for the same lightness.
    cairo_fill_preserve(cr);
    stroke(cr, gLine, pal::white, 0.9);
    shine(cr, -s * 0.16, -s * 0.18, s * 0.1, s * 0.06, 0.8);
}

void potion(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.6, s * 0.46);
    cairo_rectangle(cr, -s * 0.08, -s * 0.42, s * 0.16, s * 0.22);
    paint(cr, pal::cream, -s * 0.42, -s * 0.2);
    roundedRect(cr, -s * 0.1, -s * 0.5, s * 0.2, s * 0.1, 3);
    paint(cr, pal::brown, -s * 0.5, -s * 0.4);
    circlePath(cr, 0, s * 0.12, s * 0.33);
    paint(cr, pal::cream, -s * 0.2, s * 0.45);
    cairo_save(cr);
    // The liquid is a rectangle clipped to a circle of 0.3 s inside the flask of 0.33 s, which
    // leaves a rim of glass round it. The circle spans -0.18 s to 0.42 s, so a surface at 0.02 s
    // fills about two thirds of its height, and the detail level of 0.24 s leaves about a third.
    circlePath(cr, 0, s * 0.12, s * 0.3);
    cairo_clip(cr);
    cairo_rectangle(cr, -s * 0.4, it.detail ? s * 0.24 : s * 0.02, s * 0.8, s * 0.5);
    flat(cr, it.color);
    cairo_restore(cr);
    shine(cr, -s * 0.12, -s * 0.02, s * 0.05, s * 0.08, 0.6);
    if (it.detail) {
        starPath(cr, 0, 0, s * 0.1, s * 0.045);
        cairo_save(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 0, s * 0.2);
        starPath(cr, 0, 0, s * 0.12, s * 0.05);
        cairo_restore(cr);
        flat(cr, pal::gold);
    }
}

void candy(cairo_t* cr, const Item& it, double s) {
    // The wrapper ends are drawn first. They start at 0.25 s, inside the sweet's half width of 0.3
    // s, so their points are hidden under it. Detail leaves out the stripes.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * s * 0.25, 0);
        cairo_line_to(cr, side * s * 0.5, -s * 0.2);
        cairo_line_to(cr, side * s * 0.5, s * 0.2);
        cairo_close_path(cr);
        paint(cr, it.accent, -s * 0.2, s * 0.2);
    }
    ellipse(cr, 0, 0, s * 0.3, s * 0.22);
    paint(cr, it.color, -s * 0.22, s * 0.22);
    if (!it.detail)
        for (double x : {-0.12, 0.04}) {
            cairo_move_to(cr, x * s, -s * 0.2);
            cairo_line_to(cr, (x + 0.1) * s, s * 0.2);
            stroke(cr, gLine * 1.5, pal::cream);
        }
}

void lollipop(cairo_t* cr, const Item& it, double s) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, s * 0.5);
    stroke(cr, gLine * 3);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, s * 0.5);
    stroke(cr, gLine * 1.5, pal::cream);
    circlePath(cr, 0, -s * 0.2, s * 0.28);
    paint(cr, it.color, -s * 0.48, s * 0.08);
    cairo_new_path(cr);
    // A spiral from the centre outwards in 30 segments. The angle reaches 15 radians, about 2.4
    // turns, and the radius grows evenly to 0.24 s, which keeps the line inside the sweet of 0.28
    // s. Detail makes it thicker and teal.
    for (int i = 0; i <= 30; ++i) {
        const double a = i * 0.5, r = s * 0.24 * i / 30.0;
        const double x = r * std::cos(a), y = -s * 0.2 + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    stroke(cr, gLine * (it.detail ? 3.2 : 1.5), it.detail ? pal::teal : pal::cream);
}

void tower(cairo_t* cr, const Item& it, double s) {
    // Host: the window near the top changes.
    const double w = s * 0.26;
    groundShadow(cr, w * 2.4, s * 0.5);
    cairo_rectangle(cr, -w, -s * 0.2, 2 * w, s * 0.7);
    paint(cr, it.color, -s * 0.2, s * 0.5);
    for (int i = 0; i < 4; ++i) {
        // Four battlements, 0.4 w wide at steps of 0.62 w. They run from -1.15 w to 1.11 w, so
        // they stick out slightly beyond the wall on both sides. The roof is drawn afterwards and
        // starts at their top edge.
        cairo_rectangle(cr, -w * 1.15 + i * w * 0.62, -s * 0.28, w * 0.4, s * 0.1);
        paint(cr, it.color, -s * 0.28, -s * 0.18);
    }
    cairo_move_to(cr, -w * 1.2, -s * 0.28);
    cairo_line_to(cr, 0, -s * 0.5);
    cairo_line_to(cr, w * 1.2, -s * 0.28);
    cairo_close_path(cr);
    paint(cr, it.accent, -s * 0.5, -s * 0.28);
    roundedRect(cr, -w * 0.35, s * 0.28, w * 0.7, s * 0.22, w * 0.3);
    paint(cr, pal::brown, s * 0.28, s * 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.09, s * 0.07);
    cairo_line_to(cr, -s * 0.09, -s * 0.06);
    // From M_PI to 2 * M_PI the arc passes over the top, from the left side to the right. It
    // starts exactly where the line before it ended, so the sides and the arch form one outline.
    // When moving this window, move the detail circle in the tower's table entry too.
    cairo_arc(cr, 0, -s * 0.06, s * 0.09, M_PI, 2 * M_PI);
    cairo_line_to(cr, s * 0.09, s * 0.07);
    cairo_close_path(cr);
    paint(cr, it.detail ? pal::lemon : hex(0x5A3D6B), -s * 0.13, s * 0.06);
}

void snowman(cairo_t* cr, const Item& it, double s) {
    groundShadow(cr, s * 0.6, s * 0.48);
    circlePath(cr, 0, s * 0.24, s * 0.25);
    paint(cr, pal::white, -s * 0.01, s * 0.49);
    circlePath(cr, 0, -s * 0.12, s * 0.18);
    paint(cr, pal::white, -s * 0.3, s * 0.06);
    // it.color goes to the scarf alone, as the snow stays white. The scarf covers the line where
    // the two balls meet. Detail recolours the crown of the hat and leaves the brim.
    cairo_rectangle(cr, -s * 0.2, s * 0.0, s * 0.4, s * 0.07);
    paint(cr, it.color, 0, s * 0.07);
    cairo_rectangle(cr, -s * 0.12, -s * 0.48, s * 0.24, s * 0.2);
    paint(cr, it.detail ? pal::berry : pal::outline, -s * 0.48, -s * 0.28);
    cairo_rectangle(cr, -s * 0.18, -s * 0.3, s * 0.36, s * 0.04);
    paint(cr, pal::outline, -s * 0.3, -s * 0.26);
    cairo_move_to(cr, 0, -s * 0.1);
    cairo_line_to(cr, s * 0.14, -s * 0.07);
    cairo_line_to(cr, 0, -s * 0.05);
    cairo_close_path(cr);
    flat(cr, pal::orange);
    for (double x : {-0.07, 0.07}) {
        circlePath(cr, x * s, -s * 0.17, s * 0.025);
        flat(cr, pal::ink);
    }
}

void mitten(cairo_t* cr, const Item& it, double s) {
    cairo_move_to(cr, -s * 0.25, s * 0.3);
    cairo_line_to(cr, -s * 0.28, -s * 0.2);
    cairo_curve_to(cr, -s * 0.28, -s * 0.5, s * 0.2, -s * 0.5, s * 0.22, -s * 0.2);
    cairo_line_to(cr, s * 0.22, -s * 0.05);
    cairo_curve_to(cr, s * 0.42, -s * 0.15, s * 0.45, 0.05 * s, s * 0.22, s * 0.12);
    cairo_line_to(cr, s * 0.22, s * 0.3);
    cairo_close_path(cr);
    paint(cr, it.color, -s * 0.45, s * 0.3);
    // The cuff starts at 0.28 s, just above the hand's lower edge at 0.3 s, and so covers that
    // edge. It is the part detail recolours.
    cairo_rectangle(cr, -s * 0.28, s * 0.28, s * 0.52, s * 0.18);
    paint(cr, it.detail ? pal::teal : pal::cream, s * 0.28, s * 0.46);
}

// [The kind table] ---------------------------------------------------------------------

// One entry per kind, in the order of Kind.
constexpr std::array<KindInfo, std::size_t(Kind::Count)> kKinds{{
    {.kind = Kind::Flower, .name = "flower", .draw = flower, .aspect = 0.8, .hasDetail = true},
    {.kind = Kind::Tulip, .name = "tulip", .draw = tulip, .aspect = 0.6},
    {.kind = Kind::Mushroom, .name = "mushroom", .draw = mushroom, .aspect = 1.0, .hasDetail = true},
    {.kind = Kind::Bush, .name = "bush", .draw = bush, .aspect = 1.25, .hasDetail = true,
     .colours = {pal::leaf, pal::moss, hex(0x8FC25A)}, .recolours = {pal::gold, pal::apricot, pal::orange}},
    {.kind = Kind::Rock, .name = "rock", .draw = rock, .aspect = 1.35, .asymmetric = true,
     .colours = {hex(0xB5A8A0), hex(0x9C8F86), hex(0xC9B9A8)},
     .recolours = {pal::apricot, pal::lavender, hex(0x8A6E62)}},
    {.kind = Kind::Bird, .name = "bird", .draw = bird, .aspect = 1.25, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Butterfly, .name = "butterfly", .draw = butterfly, .aspect = 0.95, .hasDetail = true},
    {.kind = Kind::Cloud, .name = "cloud", .draw = cloud, .aspect = 1.6, .asymmetric = true, .plain = true,
     .colours = {pal::white}, .fillerSize = {40, 62}},
    {.kind = Kind::Balloon, .name = "balloon", .draw = balloon, .aspect = 0.6},
    {.kind = Kind::Apple, .name = "apple", .draw = apple, .aspect = 1.0, .asymmetric = true,
     .colours = {pal::red, pal::leaf, pal::gold}},
    {.kind = Kind::Ladybug, .name = "ladybug", .draw = ladybug, .aspect = 0.9, .hasDetail = true},
    {.kind = Kind::Snail, .name = "snail", .draw = snail, .aspect = 1.2, .asymmetric = true},
    {.kind = Kind::PineTree, .name = "pine tree", .draw = pineTree, .aspect = 0.72,
     .colours = {pal::moss, hex(0x3F7F4A), pal::leaf}, .recolours = {pal::gold, pal::apricot, pal::orange},
     .fillerSize = {60, 90}},
    {.kind = Kind::Tree, .name = "tree", .draw = tree, .aspect = 1.0, .hasDetail = true, .host = true,
     .detail = {0.0, -0.2, 0.14}, .colours = {pal::leaf, pal::moss},
     .recolours = {pal::gold, pal::apricot, pal::orange}},
    {.kind = Kind::House, .name = "house", .draw = house, .aspect = 1.2, .hasDetail = true, .host = true,
     .detail = {0.0, -0.2, 0.13}},
    {.kind = Kind::Umbrella, .name = "umbrella", .draw = umbrella, .aspect = 1.1, .asymmetric = true},
    {.kind = Kind::BeachBall, .name = "beach ball", .draw = beachBall, .aspect = 0.9, .asymmetric = true},
    {.kind = Kind::Shell, .name = "shell", .draw = shell, .aspect = 1.1},
    {.kind = Kind::Starfish, .name = "starfish", .draw = starfish, .aspect = 1.0},
    {.kind = Kind::Sailboat, .name = "sailboat", .draw = sailboat, .aspect = 1.05, .asymmetric = true},
    {.kind = Kind::Crab, .name = "crab", .draw = crab, .aspect = 1.05},
    {.kind = Kind::Fish, .name = "fish", .draw = fish, .aspect = 1.15, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Kite, .name = "kite", .draw = kite, .aspect = 0.65, .asymmetric = true},
    {.kind = Kind::Duck, .name = "duck", .draw = duck, .aspect = 1.1, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Cup, .name = "cup", .draw = cup, .aspect = 1.05, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Teapot, .name = "teapot", .draw = teapot, .aspect = 1.3, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Books, .name = "books", .draw = books, .aspect = 0.9, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Lamp, .name = "lamp", .draw = lamp, .aspect = 0.72, .hasDetail = true},
    {.kind = Kind::WallClock, .name = "wall clock", .draw = wallClock, .aspect = 1.0, .asymmetric = true,
     .hasDetail = true},
    {.kind = Kind::PottedPlant, .name = "potted plant", .draw = pottedPlant, .aspect = 0.85, .hasDetail = true},
    {.kind = Kind::Painting, .name = "painting", .draw = painting, .aspect = 1.3, .asymmetric = true,
     .hasDetail = true},
    {.kind = Kind::Ball, .name = "ball", .draw = ball, .aspect = 0.9, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Candle, .name = "candle", .draw = candle, .aspect = 0.5, .hasDetail = true},
    {.kind = Kind::ToyCar, .name = "toy car", .draw = toyCar, .aspect = 1.2, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Car, .name = "car", .draw = car, .aspect = 1.2, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::StreetLamp, .name = "street lamp", .draw = streetLamp, .aspect = 0.3, .hasDetail = true},
    {.kind = Kind::ShopWindow, .name = "window", .draw = shopWindow, .aspect = 0.85, .hasDetail = true},
    {.kind = Kind::Cupcake, .name = "cupcake", .draw = cupcake, .aspect = 0.8, .hasDetail = true},
    {.kind = Kind::Bottle, .name = "bottle", .draw = bottle, .aspect = 0.45, .hasDetail = true},
    {.kind = Kind::Planet, .name = "planet", .draw = planet, .aspect = 1.05, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Star, .name = "star", .draw = star, .aspect = 1.0, .hasDetail = true,
     .colours = {pal::gold, pal::lemon, pal::apricot}, .recolours = {pal::berry, pal::teal, pal::coral}},
    {.kind = Kind::Rocket, .name = "rocket", .draw = rocket, .aspect = 0.8, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Crystal, .name = "crystal", .draw = crystal, .aspect = 0.75, .asymmetric = true,
     .hasDetail = true},
    {.kind = Kind::Gem, .name = "gem", .draw = gem, .aspect = 0.95},
    {.kind = Kind::Ufo, .name = "ufo", .draw = ufo, .aspect = 1.05, .hasDetail = true},
    {.kind = Kind::Moon, .name = "moon", .draw = moon, .aspect = 0.95, .asymmetric = true, .colours = {pal::lemon},
     .recolours = {pal::apricot, pal::rose, pal::white}},
    {.kind = Kind::Jellyfish, .name = "jellyfish", .draw = jellyfish, .aspect = 0.85, .hasDetail = true},
    {.kind = Kind::Coral, .name = "coral", .draw = coral, .aspect = 0.9, .asymmetric = true, .hasDetail = true},
    {.kind = Kind::Seaweed, .name = "seaweed", .draw = seaweed, .aspect = 0.7, .asymmetric = true,
     .colours = {pal::leaf, pal::moss, pal::teal}, .recolours = {pal::coral, pal::plum, pal::gold}},
    {.kind = Kind::Bubble, .name = "bubble", .draw = bubble, .aspect = 1.0, .plain = true, .colours = {pal::white}},
    {.kind = Kind::Potion, .name = "potion", .draw = potion, .aspect = 0.7, .hasDetail = true},
    {.kind = Kind::Candy, .name = "candy", .draw = candy, .aspect = 1.05, .hasDetail = true},
    {.kind = Kind::Lollipop, .name = "lollipop", .draw = lollipop, .aspect = 0.6, .hasDetail = true},
    {.kind = Kind::Tower, .name = "tower", .draw = tower, .aspect = 0.65, .hasDetail = true, .host = true,
     .detail = {0.0, -0.02, 0.11}},
    {.kind = Kind::Snowman, .name = "snowman", .draw = snowman, .aspect = 0.55, .hasDetail = true,
     .colours = {pal::red, pal::teal, pal::gold}},
    {.kind = Kind::Mitten, .name = "mitten", .draw = mitten, .aspect = 0.95, .asymmetric = true, .hasDetail = true},
}};

// Compares each entry's kind with its index while compiling. info relies on this order: if tulip
// and flower were swapped, the entry at index 0 would not match Kind(0), and the build would stop
// instead of drawing the wrong object.
constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].kind != Kind(i)) return false;
    return true;
}
static_assert(inKindOrder(), "one entry per kind, in the order of Kind");

}  // namespace

// A direct index into the table, without a search or a range check, so kind must be a real kind
// and not Kind::Count. The reference points into constant data that lasts as long as the program.
const KindInfo& info(Kind kind) { return kKinds[std::size_t(kind)]; }

// Draws one item in its own frame, with its centre at the origin. Everything set here or by the
// drawing, such as the transform, clip and fill rule, is undone by the final restore, so items do
// not affect each other. Hidden items leave the context untouched.
void drawItem(cairo_t* cr, const Item& item) {
    if (item.hidden) return;
    cairo_save(cr);
    cairo_translate(cr, item.x, item.y);
    if (item.tilt != 0) cairo_rotate(cr, item.tilt);
    // The last transform set is the first applied to the shape, so an item is mirrored, then
    // tilted, then moved. The tilt keeps its direction when flip is set. For an untilted, flipped
    // item at (100, 50), the local point (10, 0) lands at (90, 50).
    if (item.flip) cairo_scale(cr, -1, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Must be set before the drawing runs, as the helpers read it. The outline grows with the item
    // but stays between 1.4 and 3.0: size 20 would give 0.9 and gets 1.4, size 50 gets 2.25, and
    // size 80 would give 3.6 and gets 3.0.
    gLine = std::clamp(item.size * 0.045, 1.4, 3.0);
    info(item.kind).draw(cr, item, item.size);
    cairo_restore(cr);
}

// Scales the table's detail circle to the item's size. The result is relative to the item's centre
// and ignores its position, tilt and flip, which the caller must add where they matter. A tree of
// size 100 gives an offset of (0, -20) and a radius of 14.
Detail detailOf(const Item& item) {
    const Detail& d = info(item.kind).detail;
    return {d.dx * item.size, d.dy * item.size, d.radius * item.size};
}

}  // namespace art
