// Labels: text measured with a TrueType font asset; fonts are loaded once per name.
#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <set>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "runtime/StatesFirst.h"
#include "text/TrueTypeFont.h"
#include "text/Utf8.h"

namespace engine {

namespace {

// Keyed by path, so a changed asset folder loads afresh; unreadable files are cached as
// nullptr and reported once per folder and run.
struct FontCache {
    std::map<std::string, std::shared_ptr<const Font>> loaded;
    std::set<std::string> reported;
};

// Built on the first call, which makeFontState makes on purpose to settle when that happens.
FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

}  // namespace

void detail::makeFontState() {
    fontCache();
}

void detail::forgetFonts() {
    // Clears the reported names along with the fonts, so a font still missing is warned about
    // again. Labels share ownership of their font and keep the one they have.
    fontCache() = FontCache();
}

// Existence is checked before the cache, so a font that is absent now is not remembered as a
// failure and can load on a later call. One that exists but cannot be read stays cached as nullptr
// until forgetFonts.
std::shared_ptr<const Font> Font::load(const std::string& fontFile) {
    auto& [loaded, reported] = fontCache();
    std::shared_ptr<const Font> font;
    const std::string key = Assets::getRoot() + "/" + fontFile;
    if (Assets::exists(fontFile)) {
        auto found = loaded.find(key);
        if (found != loaded.end()) {
            font = found->second;
        } else {
            if (auto data = Assets::read(fontFile)) font = detail::createTrueTypeFont(std::move(*data));
            loaded[key] = font;
        }
    }
    // The insert comes last so that a font still arriving is not marked as reported; should it
    // turn out missing later, the warning still appears.
    if (!font && !Assets::isArriving(fontFile) && reported.insert(key).second)
        log(LogPriority::Warning, "Assets", "missing or unreadable font " + fontFile);
    return font;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = new (std::nothrow) Label();
    if (!label || !label->init()) {
        delete label;
        return nullptr;
    }
    label->text_ = text;
    label->fontFile_ = fontFile;
    // NaN and infinite sizes become 0, as do negative ones, so the layout gets a finite size.
    label->fontSize_ = std::isfinite(fontSize) ? std::max(fontSize, 0.0f) : 0.0f;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->font_ = Font::load(fontFile);
    label->updateLayout();
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // The name is taken as a font asset's file name; no font of the system is looked up.
    return createWithTTF(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

// A label without a font has an empty layout and content size, so the text has to be measured
// again once the load succeeds.
void Label::takeArrivedFont() {
    font_ = Font::load(fontFile_);
    updateLayout();
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateLayout();
}

// Without a font there is nothing to show.
void Label::updateLayout() {
    layout_ = font_ ? font_->layout(text_, fontSize_, dimensions_, hAlign_, vAlign_) : TextLayout();
    setContentSize(layout_.size);
}

// Serials start at 1 and are not reused during a run, so they tell a new font from a destroyed one
// whose address it may have taken.
Font::Font() {
    static std::uint64_t fontsMade = 0;
    serial_ = ++fontsMade;
}

// A fixed dimension wins over the text's own extent.
TextLayout Font::layout(const std::string& text, float fontSize, const Size& dimensions, TextHAlignment hAlign,
                        TextVAlignment vAlign) const {
    // A line's glyphs run from firstGlyph up to the next line's firstGlyph, or to the end of the
    // list for the last line.
    struct Line {
        std::size_t firstGlyph;
        float width;
    };
    TextLayout result;
    std::vector<Line> lines;
    float widest = 0.0f;
    for (const auto& line : detail::splitLines(text)) {
        const std::size_t first = result.glyphs.size();
        // Glyphs are appended with x counted from the line's own start; the shift for alignment
        // waits for the second pass, because it needs the widest line.
        const float width = placeLine(line, fontSize, &result.glyphs);
        lines.push_back({first, width});
        widest = std::max(widest, width);
    }
    const float step = lineHeight(fontSize);
    const float textHeight = float(lines.size()) * step;
    // A dimension of 0 or less means unset, and the text's extent is used for that side alone.
    result.size = Size(dimensions.width > 0.0f ? dimensions.width : widest,
                       dimensions.height > 0.0f ? dimensions.height : textHeight);
    // Heights count upwards from the bottom edge. With a box 100 high and text 60 high, spare is
    // 40 and top is 100, 80 or 60 for top, centre and bottom. Text taller than its box makes spare
    // negative and runs over the edge.
    const float spare = result.size.height - textHeight;
    const float top = result.size.height - (vAlign == TextVAlignment::Top      ? 0.0f
                                            : vAlign == TextVAlignment::Center ? spare * 0.5f
                                                                               : spare);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Negative when a line is wider than a fixed width: centred text then sticks out on both
        // sides, right-aligned text on the left.
        const float room = result.size.width - lines[i].width;
        const float x = hAlign == TextHAlignment::Left ? 0.0f : hAlign == TextHAlignment::Center ? room * 0.5f : room;
        // From a top of 80, with a step of 20 and an ascent of 15, the baselines fall at 65, 45
        // and 25.
        const float baseline = top - float(i) * step - ascent(fontSize);
        // An empty line has no glyphs to move but still takes up its step in height.
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstGlyph : result.glyphs.size();
        for (std::size_t g = lines[i].firstGlyph; g < end; ++g) {
            result.glyphs[g].x += x;
            result.glyphs[g].baseline = baseline;
        }
    }
    return result;
}

void Label::draw(Renderer& renderer, const Transform& world, const Transform&) const {
    if (font_ && !text_.empty()) renderer.drawLabel(*this, world);
}

Label::~Label() = default;

}  // namespace engine
