// Text layout: the glyphs a label draws sit where its measured box and alignment say, and
// glyphs rasterise at the pixel size asked for.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

class TextLayoutTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        copyFont("font.ttf");
        font = Font::load("font.ttf");
        ASSERT_NE(font, nullptr);
    }
    std::shared_ptr<const Font> font;
};

// Catches pen positions that disagree with the measured width (kerning or advances counted
// differently when drawing), so a label would draw wider or narrower than its box.
TEST_F(TextLayoutTest, PenPositionsAddUpToTheMeasuredWidth) {
    const TextLayout layout = font->layout("AVA", 40, Size(), TextHAlignment::Left, TextVAlignment::Top);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].x, 0.0f);
    EXPECT_FLOAT_EQ(layout.glyphs[1].x, font->lineWidth("AV", 40) - font->lineWidth("V", 40));
    EXPECT_FLOAT_EQ(layout.glyphs[2].x, font->lineWidth("AVA", 40) - font->lineWidth("A", 40));
    EXPECT_EQ(layout.size.width, font->lineWidth("AVA", 40));
}

// Catches lines placed off their alignment inside a fixed box, lines stacked the wrong way, or
// a label whose content size is not the box its glyphs are placed in.
TEST_F(TextLayoutTest, LinesSitInTheBoxAsAligned) {
    const float size = 30, step = font->lineHeight(size), ascent = font->ascent(size);
    const float wide = font->lineWidth("Hello", size), narrow = font->lineWidth("Hi", size);
    const Size box(300, 200);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float secondLineX;
        float firstBaseline;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.0f, 200 - ascent},
        {TextHAlignment::Center, TextVAlignment::Center, (300 - narrow) / 2, 200 - (200 - 2 * step) / 2 - ascent},
        {TextHAlignment::Right, TextVAlignment::Bottom, 300 - narrow, 2 * step - ascent},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF("Hello\nHi", "font.ttf", size, box, c.h, c.v);
        const TextLayout& layout = label->getLayout();
        EXPECT_EQ(label->getContentSize(), box);
        ASSERT_EQ(layout.glyphs.size(), 7u);
        EXPECT_NEAR(layout.glyphs[5].x, c.secondLineX, 1e-3f);
        EXPECT_NEAR(layout.glyphs[0].baseline, c.firstBaseline, 1e-3f);
        EXPECT_NEAR(layout.glyphs[0].baseline - layout.glyphs[5].baseline, step, 1e-3f);
        EXPECT_NEAR(layout.glyphs[0].x, c.h == TextHAlignment::Left ? 0.0f : c.secondLineX - (wide - narrow) * (c.h == TextHAlignment::Center ? 0.5f : 1.0f), 1e-3f);
    }
    // Without a box the text's own extent is the box.
    const TextLayout own = font->layout("Hello\nHi", size, Size(), TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_EQ(own.size, Size(wide, 2 * step));
    EXPECT_NEAR(own.glyphs[5].baseline, step - ascent, 1e-3f);
}

// Catches glyphs rasterised at the design size instead of the pixel size asked for, or
// bitmaps placed off the baseline.
TEST_F(TextLayoutTest, GlyphsRasteriseAtThePixelSize) {
    const int h = font->layout("H", 10, Size(), TextHAlignment::Left, TextVAlignment::Top).glyphs[0].glyph;
    const GlyphBitmap small = font->rasterize(h, 20), large = font->rasterize(h, 80);
    EXPECT_NEAR(large.height, 4 * small.height, 4);
    EXPECT_NEAR(large.top, large.height, 1);  // a capital H stands on the baseline
    EXPECT_GT(*std::max_element(large.coverage.begin(), large.coverage.end()), 250);
    EXPECT_EQ(large.coverage.size(), std::size_t(large.width) * std::size_t(large.height));
    EXPECT_TRUE(font->rasterize(h, 0).coverage.empty());
}

// Catches damaged outlines handed to the rasteriser, which trusts them: a glyph made of itself
// (endless nesting), a point count past its data, and a location past the glyph table must
// each give an empty glyph, never a read outside the file or a crash.
TEST_F(TextLayoutTest, DamagedOutlinesRasteriseAsNothing) {
    std::ifstream in(services_test::kLiberationSans, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [](const std::string& f, std::size_t at) {
        return std::size_t(std::uint8_t(f[at])) << 8 | std::uint8_t(f[at + 1]);
    };
    auto u32 = [&](const std::string& f, std::size_t at) { return u16(f, at) << 16 | u16(f, at + 2); };
    auto put16 = [](std::string& f, std::size_t at, std::size_t v) {
        f[at] = char(v >> 8);
        f[at + 1] = char(v & 0xFF);
    };
    auto table = [&](const char* tag) {
        for (std::size_t t = 0; t < u16(original, 4); ++t)
            if (original.compare(12 + 16 * t, 4, tag) == 0) return u32(original, 12 + 16 * t + 8);
        return std::size_t(0);
    };
    const int glyph = font->layout("H", 10, Size(), TextHAlignment::Left, TextVAlignment::Top).glyphs[0].glyph;
    const bool longOffsets = u16(original, table("head") + 50) == 1;
    const std::size_t locaEntry = table("loca") + std::size_t(glyph) * (longOffsets ? 4 : 2);
    const std::size_t outline = table("glyf") + (longOffsets ? u32(original, locaEntry) : 2 * u16(original, locaEntry));
    ASSERT_GT(u16(original, outline), 0u);  // a simple glyph, to damage

    std::string selfMade = original;
    put16(selfMade, outline, 0xFFFF);
    put16(selfMade, outline + 10, 0x0022);  // offsets as x and y bytes, more components follow
    put16(selfMade, outline + 12, std::size_t(glyph));
    std::string tooManyPoints = original;
    put16(tooManyPoints, outline + 10 + 2 * (u16(original, outline) - 1), 0xFFF0);
    std::string pastTheTable = original;
    for (std::size_t k = 0; k < (longOffsets ? 4u : 2u); ++k) pastTheTable[locaEntry + k] = char(0x7F);
    for (const auto& [name, bytes] : {std::pair{"self.ttf", selfMade}, {"points.ttf", tooManyPoints}, {"past.ttf", pastTheTable}}) {
        SCOPED_TRACE(name);
        writeFile(name, bytes);
        auto damaged = Font::load(name);
        ASSERT_NE(damaged, nullptr);
        EXPECT_TRUE(damaged->rasterize(glyph, 40).coverage.empty());
        EXPECT_FALSE(damaged->rasterize(glyph + 1, 40).coverage.empty());  // its neighbours still draw
    }
}

}  // namespace
