// Text labels drawn with a TrueType font asset.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Font;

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

    void draw(Renderer& renderer, const Transform& world, const Transform& parentWorld) const override;
    ~Label() override;

protected:
    Label() = default;

private:
    void updateContentSize();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0.0f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::shared_ptr<const Font> font_;
};

// Text metrics of a loaded font. A font size is the em size in points; widths include the
// kerning of the font's kern table.
class Font {
public:
    // Loads a font asset once per name; nullptr when missing or not a TrueType file.
    static std::shared_ptr<const Font> load(const std::string& fontFile);

    // Width in points of one line of UTF-8 text at the given size.
    virtual float lineWidth(const std::string& utf8Line, float fontSize) const = 0;
    // Distance between baselines at the given size.
    virtual float lineHeight(float fontSize) const = 0;
    virtual float ascent(float fontSize) const = 0;
    virtual ~Font() = default;
};

}  // namespace engine
