// The overlay of a won level, laid over it once the win is saved: pops up its panel, awards
// the stars with spin and sound, and offers the next level and the level screen; after today's
// puzzle, its streak and a share button instead of the next level.
#pragma once

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Retained.h"
#include "engine/Sprite.h"
#include "kit/OnceOnlyButton.h"

class LevelComplate : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelComplate* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);

    engine::Vec2 touchPoint;
    OnceOnlyButton* nextButton = nullptr;
    OnceOnlyButton* levelScreenButton = nullptr;
    engine::Sprite* shareButton = nullptr;  // today's puzzle only
    engine::Sprite* dimBackground = nullptr;
    engine::Sprite* star1 = nullptr;
    engine::Sprite* star2 = nullptr;
    engine::Sprite* star3 = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* panelTop = nullptr;
    engine::Sprite* completeTitle = nullptr;
    engine::Layer* panelLayer = nullptr;
    // Made 2 s after set-up; it leaves the overlay once it has finished, and is kept alive
    // here so the member never dangles.
    engine::Retained<engine::ParticleSystem> sparkle;
};
