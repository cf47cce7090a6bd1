// Text in the pictures: the label font and bold outlined labels.
#pragma once

#include "Canvas.h"

#include <string>

namespace art {

// Sets the font file that labels use (Liberation Sans Bold).
void setFontFile(const std::string& path);

// Adds the outline of text centred on (cx, cy) to the path, at the given size.
void textPath(cairo_t* cr, const std::string& text, double cx, double cy, double size);
double textWidth(cairo_t* cr, const std::string& text, double size);

// A bold label: soft shadow, thick outline with round joins, then the fill.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           Rgb edge = pal::outline, double edgeWidth = 0.0);
// The largest size up to maxSize at which text fits maxWidth.
double fitSize(cairo_t* cr, const std::string& text, double maxSize, double maxWidth);

}  // namespace art
