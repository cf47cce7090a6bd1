// Labels: text measured with a TrueType font asset; fonts are loaded once per name.
#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <set>

#include "base/Files.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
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

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

}  // namespace

void detail::forgetFonts() {
    fontCache() = FontCache();
}

std::shared_ptr<const Font> Font::load(const std::string& fontFile) {
    auto& [loaded, reported] = fontCache();
    std::shared_ptr<const Font> font;
    const std::string path = Assets::fullPath(fontFile);
    if (!path.empty()) {
        auto found = loaded.find(path);
        if (found != loaded.end()) {
            font = found->second;
        } else {
            if (auto data = detail::readFileBytes(path)) font = detail::createTrueTypeFont(std::move(*data));
            loaded[path] = font;
        }
    }
    if (!font && reported.insert(Assets::getRoot() + "/" + fontFile).second)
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
    label->fontSize_ = std::isfinite(fontSize) ? std::max(fontSize, 0.0f) : 0.0f;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->font_ = Font::load(fontFile);
    label->updateContentSize();
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithTTF(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

void Label::setString(const std::string& text) {
    text_ = text;
    updateContentSize();
}

// A fixed dimension wins over the text's own extent; without a font there is nothing to show.
void Label::updateContentSize() {
    if (!font_) {
        setContentSize(Size());
        return;
    }
    const auto lines = detail::splitLines(text_);
    float widest = 0.0f;
    for (const auto& line : lines) widest = std::max(widest, font_->lineWidth(line, fontSize_));
    const float height = float(lines.size()) * font_->lineHeight(fontSize_);
    setContentSize(Size(dimensions_.width > 0.0f ? dimensions_.width : widest,
                        dimensions_.height > 0.0f ? dimensions_.height : height));
}

void Label::draw(Renderer& renderer, const Transform& world, const Transform&) const {
    if (font_ && !text_.empty()) renderer.drawLabel(*this, world);
}

Label::~Label() = default;

}  // namespace engine
