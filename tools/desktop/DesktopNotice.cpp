/*
 * Keeps a short text over the game and works out its opacity from its age in game steps. A
 * non-empty text_ means a notice is up, and label_ is then non-null: show sets both, advance adds
 * to the age and drops both at the end, and draw turns the age into an opacity before it queues
 * the text.
 */
#include "tools/desktop/DesktopNotice.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Renderer.h"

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

}  // namespace

DesktopNotice::~DesktopNotice() {
    if (label_) label_->release();
}

void DesktopNotice::show(const std::string& text) {
    if (!label_) {
        label_ = engine::Label::createWithTTF(text, kFont, kFontSize, engine::Size(), engine::TextHAlignment::Center);
        label_->retain();
        label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label_->setPosition(engine::Vec2(kCentreX, kCentreY));
    }
    label_->setString(text);
    text_ = text;
    // A notice still up is replaced in place, and its fade starts over.
    age_ = 0;
}

void DesktopNotice::advance(long long steps) {
    if (text_.empty()) return;
    age_ += steps;
    if (age_ >= kShownSteps) {
        text_.clear();
        // Gives back the reference taken in show, which makes a new label next time.
        label_->release();
        label_ = nullptr;
    }
}

void DesktopNotice::draw(engine::Renderer& renderer) {
    if (text_.empty()) return;
    float strength = 1.0f;
    if (age_ < kFadeInSteps) {
        // Age 0 gives 1/15 and age 14 gives 15/15, so even the first frame shows something.
        strength = float(age_ + 1) / float(kFadeInSteps);
    } else if (age_ > kShownSteps - kFadeOutSteps) {
        // Age 196 gives 44/45 and age 239 gives 1/45; at 240 advance has already dropped the
        // notice.
        strength = float(kShownSteps - age_) / float(kFadeOutSteps);
    }
    // The added half rounds to the nearest level: 1/45 of 255 is 5.67, stored as 6.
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
    // Drawn last, so the light text lies on top of its dark copies.
    label_->setColor(kTextColour);
    renderer.drawLabel(*label_, placed);
    // Everything queued is drawn now, over the game.
    renderer.endFrame();
}
