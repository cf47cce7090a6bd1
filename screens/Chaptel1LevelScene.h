// Level select: the chosen chapter's levels as a grid of boxes, locked above the highest
// unlocked level; an open box starts play.
#pragma once

#include <array>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "kit/OnceOnlyButton.h"

class Chaptel1LevelScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Chaptel1LevelScene* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);

    static constexpr int kLevelCount = 50;

    engine::Vec2 touchPoint;
    engine::Sprite* iconFrame = nullptr;
    engine::Sprite* background = nullptr;
    OnceOnlyButton* backButton = nullptr;
    engine::Sprite* chapterTitle1 = nullptr;
    engine::Sprite* chapterTitle2 = nullptr;
    engine::Sprite* chapterTitle3 = nullptr;
    // Indexed by level number 1-50; entry 0 stays empty, and only the chosen chapter's
    // boxes are created.
    std::array<OnceOnlyButton*, kLevelCount + 1> levelBoxes{};
    std::array<engine::Sprite*, kLevelCount + 1> lockOverlays{};
    // The best rating of each won level of the chapter, over its box; none for a level never won.
    std::array<engine::Sprite*, kLevelCount + 1> levelStars{};
    engine::Sprite* moreGamesButton = nullptr;
    engine::Layer* boxLayer = nullptr;
    // Pictures of the level to come: those the chapter's levels open with, then the picked level's.
    engine::UpcomingPictures upcomingPictures;
};

// The result overlays' level-screen button: a click, then level select sliding in from the top
// over 1.0 s; the button answers once.
void leaveForLevelSelect(OnceOnlyButton* button);
