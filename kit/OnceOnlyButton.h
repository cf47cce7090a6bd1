// A sprite used as a button that acts once: after it is used it answers no touch, so a second
// tap before the scene changes does nothing, until it is re-armed.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Sprite.h"

class OnceOnlyButton : public engine::Sprite {
public:
    // A missing picture gives an empty button, as for any sprite.
    static OnceOnlyButton* create(const std::string& fileName);

    // True when the point lies in the button's box and it has not acted yet.
    bool answers(const engine::Vec2& point) const;
    // A used button shows opacity 254: one step down from full, which a player cannot see
    // but the dump does.
    void use();
    void rearm();

private:
    OnceOnlyButton() = default;

    bool used_ = false;
};
