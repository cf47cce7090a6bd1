// A short line of text over the game that fades in, stays a few seconds and goes away by
// itself: how the window tells the player what would otherwise only reach the terminal.
#pragma once

#include <string>

namespace engine {
class Label;
class Renderer;
}  // namespace engine

class DesktopNotice {
public:
    DesktopNotice() = default;
    ~DesktopNotice();
    DesktopNotice(const DesktopNotice&) = delete;
    DesktopNotice& operator=(const DesktopNotice&) = delete;

    // Shows the text from the next frame on (its lines cut at '\n').
    void show(const std::string& text);
    // The text shown now; "" when nothing is.
    const std::string& shown() const { return text_; }
    // Ages the notice by game steps of 1/60 s; it goes away after kShownSteps.
    void advance(long long steps);
    // Over the finished frame, in the game's design units (after Runtime::drawFrame).
    void draw(engine::Renderer& renderer);

    static constexpr long long kShownSteps = 4 * 60;

private:
    engine::Label* label_ = nullptr;  // retained while shown
    std::string text_;
    long long age_ = 0;
};
