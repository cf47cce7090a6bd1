// A Font read from TrueType data.
#pragma once

#include <memory>
#include <vector>

#include "engine/Label.h"

namespace engine::detail {

// nullptr when the data is not a usable TrueType font.
std::shared_ptr<const Font> createTrueTypeFont(std::vector<unsigned char> data);

// Fonts are read again, and unreadable ones reported again, from now on (the runtime's reset).
void forgetFonts();

}  // namespace engine::detail
