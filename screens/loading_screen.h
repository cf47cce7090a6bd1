// The screen between a won level and the next: a six-second fill under the rectangle banner,
// then an interstitial and the next level's play scene.
#pragma once

#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"

class loading_screen : public engine::Layer {
public:
    static engine::Scene* createScene();
    static loading_screen* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);

    // 0.5 s after set-up: starts the fill.
    void progressbar_fill_start(float dt);
    // Every 0.1 s: bar +2 % and the percentage, until full.
    void progress_done(float dt);
    // 0.5 s after the bar is full: ads back to the top banner, then the play scene.
    void ReplaceScene(float dt);

    engine::Label* percentLabel = nullptr;
    engine::ProgressBar* title = nullptr;
    engine::Sprite* iconFrame = nullptr;
    engine::Vec2 touchPoint;
    engine::Sprite* background = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::Sprite* loadingSprite = nullptr;
    // The next level's pictures, got ready while the bar fills.
    engine::UpcomingPictures upcomingPictures;
};
