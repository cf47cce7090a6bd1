// The label font: one FreeType face per thread, text outlines and bold labels.
#include "Fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace art {
namespace {

// Read when a thread first draws or measures text, so set it before then; a later change does not
// reach threads whose face is already open.
std::string gFontFile;

// Each thread opens its own FreeType face, so pictures can be drawn side by side.
struct ThreadFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    ThreadFont() {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
        if (FT_New_Face(library, gFontFile.c_str(), 0, &face) != 0) {
            // The destructor does not run when the constructor throws, so the library is released
            // by hand.
            FT_Done_FreeType(library);
            throw std::runtime_error("cannot open font " + gFontFile);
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
    // Built on the thread's first call and reused until the thread ends.
    thread_local ThreadFont font;
    cairo_set_font_face(cr, font.cairoFace);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, widths grow in proportion to size, which fitSize relies on.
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
    // The bearing is where the ink starts relative to the pen, so this centres the visible glyphs,
    // not the advance. With y pointing down, the baseline goes below cy: 34.5 at size 100.
    cairo_move_to(cr, cx - (e.x_bearing + e.width / 2), cy + capHeight / 2);
    cairo_text_path(cr, text.c_str());
}

double fitSize(cairo_t* cr, const std::string& text, double maxSize, double maxWidth) {
    const double w = textWidth(cr, text, maxSize);
    // Scales in one step: text 200 wide at size 40 with 150 allowed gets size 30. Empty text has
    // no width and keeps maxSize.
    return w <= maxWidth ? maxSize : maxSize * maxWidth / w;
}

void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           Rgb edge, double edgeWidth) {
    // Zero or less asks for a width that follows the size: 8 at size 50, never under 2.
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
    // The stroke straddles the outline, and the fill that follows covers its inner half.
    cairo_stroke_preserve(cr);
    fillShaded(cr, fill, cy - size * 0.4, cy + size * 0.4, 0.25, 0.12);
    // fillShaded keeps the path and cairo_restore does not bring back an earlier one, so it is
    // cleared here or the letters would join the next shape.
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace art
