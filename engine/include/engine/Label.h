// Text labels drawn with a TrueType font asset.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Font;

// One glyph of laid-out text: its pen origin on the baseline, in the label's space (points,
// origin bottom left, y up).
struct PlacedGlyph {
    int glyph = 0;
    float x = 0.0f;
    float baseline = 0.0f;
};

// Text as it is measured and drawn: the content size and every glyph's place in it.
struct TextLayout {
    Size size;
    std::vector<PlacedGlyph> glyphs;
};

class Label : public Node {
public:
    // Never nullptr. A missing or unreadable font gives a label of size 0 that keeps its text.
    // With zero dimensions the content size is the text's own size (widest line x line
    // height x lines); a dimension above zero replaces that extent and the text is aligned
    // inside it.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // A system font name resolves to the font asset of the same file name.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    const Size& getDimensions() const { return dimensions_; }
    // The font the label draws with, or nullptr when it could not be loaded.
    const Font* getFont() const { return font_.get(); }
    // A label made while its font was on its way loads it again, and its text with it.
    void takeArrivedFont();
    // Where each glyph goes; the content size is the layout's size.
    const TextLayout& getLayout() const { return layout_; }

    void draw(Renderer& renderer, const Transform& world, const Transform& parentWorld) const override;
    Label* asLabel() override { return this; }
    ~Label() override;

protected:
    Label() = default;

private:
    void updateLayout();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0.0f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::shared_ptr<const Font> font_;
    TextLayout layout_;
};

// A glyph's coverage at one pixel size: 8-bit alpha, rows top to bottom, placed left pixels
// right of the pen origin and top pixels above the baseline (its top row).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// Text metrics and glyphs of a loaded font. A font size is the em size in points; widths
// include the kerning of the font's kern table.
class Font {
public:
    // Loads a font asset once per name; nullptr when missing or not a TrueType file.
    static std::shared_ptr<const Font> load(const std::string& fontFile);

    // The glyphs of one line of UTF-8 text at the given size, each with its pen offset from
    // the line's start; returns the line's width in points.
    virtual float placeLine(const std::string& utf8Line, float fontSize, std::vector<PlacedGlyph>* glyphs) const = 0;
    float lineWidth(const std::string& utf8Line, float fontSize) const { return placeLine(utf8Line, fontSize, nullptr); }
    // Distance between baselines at the given size.
    virtual float lineHeight(float fontSize) const = 0;
    virtual float ascent(float fontSize) const = 0;
    // The text's lines (cut at each '\n'), each aligned inside the box; a dimension of zero
    // takes the text's own extent (widest line x line height x lines).
    TextLayout layout(const std::string& text, float fontSize, const Size& dimensions, TextHAlignment hAlign,
                      TextVAlignment vAlign) const;
    // The glyph drawn with an em of pixelSize pixels.
    virtual GlyphBitmap rasterize(int glyph, float pixelSize) const = 0;
    // Differs between any two fonts loaded in one process.
    std::uint64_t getSerial() const { return serial_; }

    Font();
    virtual ~Font() = default;

private:
    std::uint64_t serial_;
};

}  // namespace engine
