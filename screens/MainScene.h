// The title screen: wiping title, sliding Play and more-games buttons, today's puzzle button,
// the framed icon ad.
#pragma once

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "kit/OnceOnlyButton.h"

class MainScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MainScene* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);

    engine::Vec2 touchPoint;
    engine::Sprite* moreGamesButton = nullptr;
    OnceOnlyButton* playButton = nullptr;
    OnceOnlyButton* dailyButton = nullptr;
    engine::Sprite* background = nullptr;
    engine::ProgressBar* title = nullptr;
    engine::Sprite* iconFrame = nullptr;
};
