// The TrueType check and font loader: any bytes give no font or one whose measures are finite.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "text/TrueTypeFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto font = engine::detail::createTrueTypeFont(std::vector<unsigned char>(data, data + size));
    if (!font) return 0;
    // The font's own last bytes double as text, so odd code points reach the character map.
    const std::string tail(reinterpret_cast<const char*>(data) + (size > 16 ? size - 16 : 0), size > 16 ? 16 : size);
    for (const std::string& text : {std::string("Level 12 AV To"), tail}) {
        if (!std::isfinite(font->lineWidth(text, 48.0f))) __builtin_trap();
    }
    if (!std::isfinite(font->lineHeight(48.0f)) || !std::isfinite(font->ascent(48.0f))) __builtin_trap();
    return 0;
}
