// Labels: real text metrics from a TrueType font, and empty labels for fonts that cannot be read.
#include <cmath>
#include <fstream>
#include <iterator>

#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

class LabelTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        copyFont("arial.ttf");
    }
    static Size sizeOf(const std::string& text, float fontSize = 30) {
        return Label::createWithTTF(text, "arial.ttf", fontSize)->getContentSize();
    }
};

// Catches widths that ignore the glyphs (fixed per character, or zero) and heights that
// ignore the number of lines.
TEST_F(LabelTest, ContentSizeFollowsTheText) {
    const Size hi = sizeOf("Hi"), hello = sizeOf("Hello");
    EXPECT_GT(hi.width, 0.0f);
    EXPECT_GT(hello.width, hi.width);
    EXPECT_EQ(hello.height, hi.height);
    EXPECT_GT(sizeOf("WWW").width, sizeOf("iii").width);
    const Size twoLines = sizeOf("Hello\nHi");
    EXPECT_EQ(twoLines.width, hello.width);
    EXPECT_FLOAT_EQ(twoLines.height, 2 * hello.height);
}

// Catches a font size that does not scale the metrics linearly.
TEST_F(LabelTest, DoubleFontSizeDoublesTheSize) {
    const Size small = sizeOf("Level 12", 20), large = sizeOf("Level 12", 40);
    EXPECT_FLOAT_EQ(large.width, 2 * small.width);
    EXPECT_FLOAT_EQ(large.height, 2 * small.height);
}

// Catches a line width that skips the font's kerning pairs (this pair is kerned tighter).
TEST_F(LabelTest, KerningNarrowsKernedPairs) {
    auto font = Font::load("arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_LT(font->lineWidth("AV", 100), font->lineWidth("A", 100) + font->lineWidth("V", 100));
}

// Catches fixed dimensions being overridden by the text, alignments not kept, or a text
// change that leaves the old size.
TEST_F(LabelTest, FixedDimensionsAndAlignmentsAreKept) {
    Label* label = Label::createWithSystemFont("0%", "arial.ttf", 50, Size(200, 80), TextHAlignment::Right,
                                               TextVAlignment::Bottom);
    EXPECT_NE(label->getFont(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(200, 80));
    label->setString("100% and a much longer text than fits");
    EXPECT_EQ(label->getContentSize(), Size(200, 80));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);

    Label* widthOnly = Label::createWithTTF("Hi", "arial.ttf", 30, Size(200, 0));
    EXPECT_EQ(widthOnly->getContentSize(), Size(200, sizeOf("Hi").height));
    EXPECT_EQ(Label::createWithTTF("Hi", "absent.ttf", 30, Size(200, 80))->getContentSize(), Size());

    Label* free = Label::createWithTTF("1", "arial.ttf", 30);
    const float oneWidth = free->getContentSize().width;
    free->setString("1000");
    EXPECT_GT(free->getContentSize().width, 3 * oneWidth);
}

// Catches invalid UTF-8 read past the end of the text or dropped instead of shown as the
// replacement character.
TEST_F(LabelTest, InvalidUtf8MeasuresAsReplacementCharacters) {
    const float replacement = sizeOf("\xEF\xBF\xBD").width;
    const std::string broken[] = {"\xFF", "\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80"};
    for (const std::string& text : broken) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_GE(sizeOf(text).width, replacement);
        EXPECT_EQ(Label::createWithTTF(text, "arial.ttf", 30)->getString(), text);
    }
    EXPECT_FLOAT_EQ(sizeOf("\xFF" "A").width, sizeOf("\xEF\xBF\xBD" "A").width);
}

// Catches a crash, an out-of-bounds read or a non-zero size for fonts that cannot be read:
// absent, not a font, and the real font cut short at many points.
TEST_F(LabelTest, UnreadableFontsGiveEmptyLabelsThatKeepTheirText) {
    std::ifstream in(services_test::kLiberationSans, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    writeFile("garbage.ttf", std::string(4096, '\x5A'));
    std::vector<std::string> names = {"absent.ttf", "garbage.ttf"};
    const std::size_t cuts[] = {0, 11, 100, 3000, 9000, font.size() / 2, font.size() - 1};
    for (std::size_t cut : cuts) {
        names.push_back("cut" + std::to_string(cut) + ".ttf");
        writeFile(names.back(), font.substr(0, cut));
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        logs.clear();
        Label* label = Label::createWithTTF("Hint 3", name, 30);
        Label::createWithTTF("again", name, 30);
        EXPECT_EQ(label->getFont(), nullptr);
        EXPECT_EQ(label->getContentSize(), Size());
        EXPECT_EQ(label->getString(), "Hint 3");
        EXPECT_EQ(logCount("Assets"), 1u);
    }
}

// Catches fonts cached across a reset: a new run must read a font that has been put right since,
// and report one that is still missing.
TEST_F(LabelTest, AResetRunReadsAndReportsFontsAfresh) {
    writeFile("late.ttf", "not a font yet");
    for (const char* name : {"late.ttf", "absent.ttf"}) EXPECT_EQ(Label::createWithTTF("a", name, 30)->getFont(), nullptr);
    Runtime::reset();
    copyFont("late.ttf");
    logs.clear();
    EXPECT_NE(Label::createWithTTF("a", "late.ttf", 30)->getFont(), nullptr);
    EXPECT_EQ(Label::createWithTTF("a", "absent.ttf", 30)->getFont(), nullptr);
    EXPECT_EQ(logCount("Assets"), 1u);
}

// Catches a damaged character map or metrics table being trusted: each corruption of a
// table offset or count must be refused or measured within the file, never read past it.
TEST_F(LabelTest, CorruptTableFieldsAreNeverReadOutOfBounds) {
    std::ifstream in(services_test::kLiberationSans, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) { return std::size_t(std::uint8_t(font[at])) << 8 | std::uint8_t(font[at + 1]); };
    auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    // Every 2-byte field of the header and directory, and of the start of each table.
    const std::size_t tables = u16(4);
    std::vector<std::size_t> offsets;
    for (std::size_t at = 4; at < 12 + 16 * tables; at += 2) offsets.push_back(at);
    for (std::size_t t = 0; t < tables; ++t) {
        const std::string tag = font.substr(12 + 16 * t, 4);
        if (tag != "cmap" && tag != "head" && tag != "hhea" && tag != "hmtx" && tag != "maxp" && tag != "kern") continue;
        for (std::size_t k = 0; k < 64; k += 2) offsets.push_back(u32(12 + 16 * t + 8) + k);
        if (tag != "cmap") continue;
        // The character map's subtables, where glyph lookups search.
        const std::size_t cmap = u32(12 + 16 * t + 8);
        for (std::size_t r = 0; r < u16(cmap + 2); ++r)
            for (std::size_t k = 0; k < 32; k += 2) offsets.push_back(cmap + u32(cmap + 4 + 8 * r + 4) + k);
    }
    int index = 0;
    for (std::size_t at : offsets) {
        std::string damaged = font;
        damaged[at] = '\xFF';
        damaged[at + 1] = '\xF0';
        const std::string name = "damaged" + std::to_string(index++) + ".ttf";
        writeFile(name, damaged);
        Label* label = Label::createWithTTF("Hello AV \xE2\x82\xAC", name, 30);
        // Refused (an empty label) or measured: never a NaN or an endless size from a bad scale.
        const Size size = label->getContentSize();
        EXPECT_TRUE(std::isfinite(size.width) && std::isfinite(size.height)) << "offset " << at;
        if (!label->getFont()) {
            EXPECT_EQ(size, Size()) << "offset " << at;
        }
    }
}

}  // namespace
