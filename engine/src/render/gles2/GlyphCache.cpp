/*
 * Turns a font's glyph at a pixel size into a rectangle of one shared texture and remembers where
 * it landed. Repeats are answered from a map; a miss rasterises, reserves a slot, uploads the
 * pixels and stores their texture coordinates. When no slot is left, the page is emptied and the
 * glyph tried once more.
 */
#include "render/gles2/GlyphCache.h"

#include <vector>

#include "render/gles2/TextureStore.h"

namespace engine::detail {
namespace {

// Transparent pixels around each glyph keep linear filtering off its neighbours.
constexpr int kGap = 1;

}  // namespace

GlyphCache::~GlyphCache() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphCache::clear() {
    // Has to run before the slots are released: draws still waiting on the old texels would
    // otherwise show the glyphs uploaded over them. References handed out by glyph() end here too.
    beforeClear_();
    ++freshStarts_;
    glyphs_.clear();
    slots_ = AtlasAllocator(kPageSide);
}

// Each glyph's upload brings its transparent gap, so the rest of the page is never read.
void GlyphCache::makePage() {
    if (!texture_) texture_ = createTexture(kPageSide, kPageSide, nullptr);
}

const GlyphImage& GlyphCache::glyph(const Font& font, int glyph, int pixelSize) {
    const Key key{font.getSerial(), glyph, pixelSize};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    makePage();
    ++contentStamp_;
    const GlyphBitmap bitmap = font.rasterize(glyph, float(pixelSize));
    GlyphImage image;
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int w = bitmap.width + 2 * kGap, h = bitmap.height + 2 * kGap;
        auto slot = slots_.allocate(w, h);
        if (!slot) {
            clear();
            // A glyph too big even for an empty page gets no slot and is stored as empty.
            slot = slots_.allocate(w, h);
        }
        if (slot) {
            // White at the glyph's coverage, premultiplied.
            std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4, 0);
            for (int y = 0; y < bitmap.height; ++y) {
                for (int x = 0; x < bitmap.width; ++x) {
                    const std::uint8_t c = bitmap.coverage[std::size_t(y) * bitmap.width + x];
                    // For a 10 pixel wide bitmap w is 12, so its first pixel goes to byte (1 * 12
                    // + 0 + 1) * 4 = 52.
                    std::uint8_t* p = &rgba[(std::size_t(y + kGap) * w + x + kGap) * 4];
                    p[0] = p[1] = p[2] = p[3] = c;
                }
            }
            glBindTexture(GL_TEXTURE_2D, texture_);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            const float side = float(kPageSide);
            image = {false,
                     bitmap.width,
                     bitmap.height,
                     bitmap.left,
                     bitmap.top,
                     float(slot->x + kGap) / side,
                     float(slot->y + kGap) / side,
                     float(slot->x + kGap + bitmap.width) / side,
                     float(slot->y + kGap + bitmap.height) / side};
        }
    }
    // Blank glyphs are stored as well, so they are not rasterised again.
    return glyphs_[key] = image;
}

}  // namespace engine::detail
