// Glyphs rasterised at the pixel size they are shown at, on one page of their own; a full page
// starts again empty.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "engine/Label.h"
#include "render/gles2/AtlasAllocator.h"

namespace engine::detail {

struct GlyphImage {
    bool empty = true;  // a space: nothing to draw
    int width = 0, height = 0, left = 0, top = 0;  // pixels, as the font placed it
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class GlyphCache {
public:
    static constexpr int kPageSide = 1024;
    // Larger text is drawn from glyphs of this size, scaled.
    static constexpr int kLargestPixelSize = 200;

    // beforeClear draws whatever still uses the page before a full page starts again.
    explicit GlyphCache(std::function<void()> beforeClear) : beforeClear_(std::move(beforeClear)) {}
    ~GlyphCache();
    // The context went away with the page: forget it without deleting.
    void abandon() { texture_ = 0; }

    const GlyphImage& glyph(const Font& font, int glyph, int pixelSize);
    // Makes the page now, unless it is made, so that a frame to come need not.
    void makePage();
    GLuint texture() const { return texture_; }
    // Changes with every glyph drawn onto the page and every fresh start of it.
    std::uint64_t contentStamp() const { return contentStamp_; }
    // Changes only when the page starts afresh: a glyph added takes room no glyph had, so what
    // was drawn from the page before still reads the same texels.
    std::uint64_t freshStarts() const { return freshStarts_; }
    std::size_t textureBytes() const { return texture_ ? std::size_t(kPageSide) * kPageSide * 4 : 0; }

private:
    using Key = std::tuple<std::uint64_t, int, int>;
    void clear();

    GLuint texture_ = 0;
    AtlasAllocator slots_{kPageSide};
    std::map<Key, GlyphImage> glyphs_;
    std::function<void()> beforeClear_;
    std::uint64_t contentStamp_ = 0;
    std::uint64_t freshStarts_ = 0;
};

}  // namespace engine::detail
