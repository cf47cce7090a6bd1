// The overlay of a lost level: pops up its panel with the failure sound and offers a retry of
// the same level and the level screen. It changes no game state.
#pragma once

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "kit/OnceOnlyButton.h"

class LevelFailed : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelFailed* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);

    engine::Vec2 touchPoint;
    OnceOnlyButton* retryButton = nullptr;
    OnceOnlyButton* levelScreenButton = nullptr;
    engine::Sprite* dimBackground = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* panelTop = nullptr;
    engine::Sprite* failedTitle = nullptr;
    engine::Layer* panelLayer = nullptr;
};
