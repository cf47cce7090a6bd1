// Text metrics from a TrueType font. The font size is the em size in points
// (stbtt_ScaleForMappingEmToPixels), the way desktop text tools size fonts. Kerning comes from
// the font's kern table.
#include "text/TrueTypeFont.h"

#include "text/TrueTypeCheck.h"
#include "text/Utf8.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::detail {
namespace {

// The kern table packs glyph pairs into 32 bits; larger indices have no kern entry.
constexpr int kMaxKernedGlyph = 0x7FFF;

class TrueTypeFont final : public Font {
public:
    explicit TrueTypeFont(std::vector<unsigned char> data) : data_(std::move(data)) {}

    bool init() {
        if (!hasSafeTrueTypeTables(data_) || !stbtt_InitFont(&info_, data_.data(), 0)) return false;
        if (!hasSafeCharacterMap(data_, static_cast<std::uint32_t>(info_.index_map))) return false;
        // Positioning tables are not bounds-checked, so kerning uses the kern table alone.
        info_.gpos = 0;
        stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &lineGap_);
        return true;
    }

    float placeLine(const std::string& utf8Line, float fontSize, std::vector<PlacedGlyph>* glyphs) const override {
        const float k = scale(fontSize);
        int advance = 0, previousGlyph = 0;
        for (char32_t code : decodeUtf8(utf8Line)) {
            const int glyph = glyphFor(code);
            int glyphAdvance = 0;
            stbtt_GetGlyphHMetrics(&info_, glyph, &glyphAdvance, nullptr);
            if (previousGlyph && previousGlyph <= kMaxKernedGlyph && glyph <= kMaxKernedGlyph)
                advance += stbtt_GetGlyphKernAdvance(&info_, previousGlyph, glyph);
            if (glyphs) glyphs->push_back({glyph, float(advance) * k, 0.0f});
            advance += glyphAdvance;
            previousGlyph = glyph;
        }
        return float(advance) * k;
    }

    float lineHeight(float fontSize) const override {
        return float(ascent_ - descent_ + lineGap_) * scale(fontSize);
    }

    float ascent(float fontSize) const override {
        return float(ascent_) * scale(fontSize);
    }

    GlyphBitmap rasterize(int glyph, float pixelSize) const override {
        GlyphBitmap bitmap;
        if (!(pixelSize > 0.0f) || glyph < 0 || glyph >= info_.numGlyphs || !hasSafeGlyphOutline(data_, glyph))
            return bitmap;
        const float k = stbtt_ScaleForMappingEmToPixels(&info_, pixelSize);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_, glyph, k, k, &x0, &y0, &x1, &y1);
        // A box far beyond the em square is a damaged outline, not a glyph.
        const int most = int(pixelSize) * 4 + 16;
        if (x1 <= x0 || y1 <= y0 || x1 - x0 > most || y1 - y0 > most) return bitmap;
        bitmap.width = x1 - x0;
        bitmap.height = y1 - y0;
        bitmap.left = x0;
        bitmap.top = -y0;
        bitmap.coverage.assign(std::size_t(bitmap.width) * std::size_t(bitmap.height), 0);
        stbtt_MakeGlyphBitmap(&info_, bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, k, k, glyph);
        return bitmap;
    }

private:
    // Characters the font lacks, and map entries past the last glyph, draw as the missing glyph.
    int glyphFor(char32_t code) const {
        const int glyph = stbtt_FindGlyphIndex(&info_, static_cast<int>(code));
        return glyph >= 0 && glyph < info_.numGlyphs ? glyph : 0;
    }

    float scale(float fontSize) const {
        return fontSize > 0.0f ? stbtt_ScaleForMappingEmToPixels(&info_, fontSize) : 0.0f;
    }

    std::vector<unsigned char> data_;  // info_ points into it
    stbtt_fontinfo info_{};
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace

std::shared_ptr<const Font> createTrueTypeFont(std::vector<unsigned char> data) {
    auto font = std::make_shared<TrueTypeFont>(std::move(data));
    if (!font->init()) return nullptr;
    return font;
}

}  // namespace engine::detail
