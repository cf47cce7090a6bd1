/*
 * Draws one wrapped message over the finished game frame, its opacity worked out from its age in
 * game steps. show() makes the label when there is none and restarts the age, advance() adds steps
 * and ends the notice through hide(), and draw() turns the age into a fade. A non-empty text_
 * means a notice is up and label_ is held; while it is empty, hide(), advance() and draw() return
 * at once.
 */
#include "app/PlayerNotice.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/TextPieces.h"

namespace {

constexpr const char* kFont = "arial.ttf";
constexpr float kFontSize = 24.0f;
// Near the top of the design area, below where a top banner goes.
constexpr float kCentreX = 384.0f;
constexpr float kCentreY = 900.0f;
constexpr long long kFadeInSteps = 15;
constexpr long long kFadeOutSteps = 45;
// A dark ring of copies around the light text keeps it readable over any picture.
constexpr float kRing = 2.0f;
const engine::Color3B kTextColour{255, 246, 214};
const engine::Color3B kRingColour{24, 20, 16};

constexpr float kDesignWidth = 768.0f;

// The text with a line break before each word that would end past the width.
std::string wrapped(const engine::Font& font, const std::string& text, float width) {
    std::string out;
    bool firstLine = true;
    for (const std::string_view line : engine::textLines(text)) {
        if (!firstLine) out += '\n';
        firstLine = false;
        std::string current;
        for (const std::string_view piece : engine::textWords(line)) {
            const std::string word(piece);
            const std::string longer = current.empty() ? word : current + ' ' + word;
            // A line's first word is taken whatever its width, so a word wider than the frame runs
            // over rather than leaving an empty line before it.
            if (!current.empty() && font.lineWidth(longer, kFontSize) > width) {
                out += current + '\n';
                current = word;
            } else {
                current = longer;
            }
        }
        out += current;
    }
    return out;
}

}  // namespace

PlayerNotice::~PlayerNotice() {
    if (label_) label_->release();
}

void PlayerNotice::show(const std::string& text) {
    if (!label_) {
        label_ = engine::Label::createWithTTF(text, kFont, kFontSize, engine::Size(), engine::TextHAlignment::Center);
        // The label is never added to a scene that would hold it, so the notice keeps its own
        // reference until hide() or the destructor.
        label_->retain();
        label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label_->setPosition(engine::Vec2(kCentreX, kCentreY));
    }
    const engine::Font* font = label_->getFont();
    // The room for text is 768 - 2 * 32 = 704 units. Without a font nothing can be measured, so
    // the text keeps only its own breaks.
    label_->setString(font ? wrapped(*font, text, kDesignWidth - 2.0f * kSideMargin) : text);
    text_ = text;
    age_ = 0;
}

void PlayerNotice::hide() {
    if (text_.empty()) return;
    text_.clear();
    label_->release();
    label_ = nullptr;
}

void PlayerNotice::advance(long long steps) {
    if (text_.empty()) return;
    age_ += steps;
    // An age left for draw() is at most 239, so the fade-out never falls below 1/45.
    if (age_ >= kShownSteps) hide();
}

void PlayerNotice::draw(engine::Renderer& renderer) {
    if (text_.empty()) return;
    float strength = 1.0f;
    if (age_ < kFadeInSteps) {
        // The + 1 makes the first frame faint rather than invisible: age 0 gives 1/15, age 14
        // gives 15/15.
        strength = float(age_ + 1) / float(kFadeInSteps);
    } else if (age_ > kShownSteps - kFadeOutSteps) {
        // Full strength lasts up to age 195; then 196 gives 44/45 and 239 gives 1/45.
        strength = float(kShownSteps - age_) / float(kFadeOutSteps);
    }
    label_->setOpacity(std::uint8_t(strength * 255.0f + 0.5f));
    const engine::Transform placed = label_->getNodeToParentTransform();
    label_->setColor(kRingColour);
    for (const auto& [dx, dy] : {std::pair{-kRing, 0.0f}, std::pair{kRing, 0.0f}, std::pair{0.0f, -kRing},
                                 std::pair{0.0f, kRing}, std::pair{-kRing, -kRing}, std::pair{kRing, kRing},
                                 std::pair{-kRing, kRing}, std::pair{kRing, -kRing}}) {
        engine::Transform shifted = placed;
        shifted.tx += dx;
        shifted.ty += dy;
        renderer.drawLabel(*label_, shifted);
    }
    label_->setColor(kTextColour);
    // Drawn last, so the light text lies over its eight dark copies.
    renderer.drawLabel(*label_, placed);
    // Everything queued is drawn now, over the game.
    renderer.endFrame();
}
