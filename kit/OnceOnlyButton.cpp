/*
 * Builds the button and keeps its one-shot flag. answers() only tests, so the caller must call
 * use() when it acts; from then on every point is refused until rearm().
 */
#include "kit/OnceOnlyButton.h"

#include <cstdint>
#include <new>

namespace {
constexpr std::uint8_t kUsedOpacity = 254;
constexpr std::uint8_t kReadyOpacity = 255;
}  // namespace

OnceOnlyButton* OnceOnlyButton::create(const std::string& fileName) {
    OnceOnlyButton* button = new (std::nothrow) OnceOnlyButton();
    if (button && button->init()) {
        button->autorelease();
        button->setTexture(fileName);
        return button;
    }
    // Not yet autoreleased here, so a failed init() must be cleaned up directly.
    delete button;
    return nullptr;
}

bool OnceOnlyButton::answers(const engine::Vec2& point) const {
    return !used_ && getBoundingBox().containsPoint(point);
}

void OnceOnlyButton::use() {
    used_ = true;
    setOpacity(kUsedOpacity);
}

void OnceOnlyButton::rearm() {
    used_ = false;
    setOpacity(kReadyOpacity);
}
