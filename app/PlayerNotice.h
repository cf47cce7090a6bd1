// A short text over the game that fades in, stays a few seconds and goes away by itself: how
// the window and the page tell the player what would otherwise only reach a console.
#pragma once

#include <string>

#include "engine/Settings.h"

namespace engine {
class Label;
class Renderer;
}  // namespace engine

class PlayerNotice {
public:
    PlayerNotice() = default;
    ~PlayerNotice();
    PlayerNotice(const PlayerNotice&) = delete;
    PlayerNotice& operator=(const PlayerNotice&) = delete;

    // Shows the text from the next frame on: its lines cut at '\n', and at spaces where a line
    // would not fit inside the game's frame.
    void show(const std::string& text);
    // The text shown now; "" when nothing is.
    const std::string& shown() const { return text_; }
    // Takes the notice away at once.
    void hide();
    // Ages the notice by game steps of 1/60 s; it goes away after kShownSteps.
    void advance(long long steps);
    // Over the finished frame, in the game's design units (after Runtime::drawFrame).
    void draw(engine::Renderer& renderer);

    static constexpr long long kShownSteps = 4 * 60;
    // Text lines stay this far inside both edges of the 768-point-wide design frame.
    static constexpr float kSideMargin = 32.0f;

private:
    engine::Label* label_ = nullptr;  // retained while shown
    std::string text_;
    long long age_ = 0;
};

// What the player is told when progress stops being saved; its characters are among the
// shipped font's (see tools/assetgen/game-font-characters.txt).
inline constexpr const char* kNoSavingNotice =
    "Progress cannot be saved\nThe game plays on, but this progress will not be kept";

// Shows kNoSavingNotice when the store says a save failed, and takes it away when saving works
// again.
class NoSavingNotice final : public engine::SettingsObserver {
public:
    explicit NoSavingNotice(PlayerNotice& notice) : notice_(notice) {}
    void valueSet(const std::string&, int) override {}
    void flushed() override {}
    void saveFailed() override { notice_.show(kNoSavingNotice); }
    void savingAgain() override { notice_.hide(); }

private:
    PlayerNotice& notice_;
};
