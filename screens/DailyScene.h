// Today's puzzle's own screen: the date, the streak and the best streak, and either the button
// that starts the day's puzzle or, once the day is won, its result with a share button.
#pragma once

#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "kit/OnceOnlyButton.h"
#include "state/CalendarDate.h"

class DailyScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DailyScene* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);

    engine::Vec2 touchPoint;
    CalendarDate date;
    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Label* dateLabel = nullptr;
    engine::Sprite* resultStars[4] = {};
    engine::Label* timeLabel = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Label* streakLabel = nullptr;
    engine::Label* bestLabel = nullptr;
    OnceOnlyButton* dailyPlayButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    OnceOnlyButton* backButton = nullptr;
    // The day's pool picture, never shown: where the pools are fetched on demand (the page),
    // the screen waits for them to arrive before it comes in.
    engine::Sprite* poolPicture = nullptr;

private:
    void showResult(int stars, int seconds);
};
