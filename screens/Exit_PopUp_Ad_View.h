// The exit question laid over the paused play layer: Yes leaves for chapter select, No lets
// play go on, more games opens the cross-promotion page. Buttons act the moment a finger
// goes down; the window-wide backdrop takes every other touch.
#pragma once

#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class Exit_PopUp_Ad_View : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Exit_PopUp_Ad_View* create();
    bool init() override;
    // A pop-up still open when its scene leaves gives back what opening it took.
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch);

    // The backdrop's handler: swallows the touch and does nothing.
    void touchEvent(engine::Button* sender, engine::Button::TouchEventType type);
    void Yes_touchEvent(engine::Button* sender, engine::Button::TouchEventType type);
    void No_touchEvent(engine::Button* sender, engine::Button::TouchEventType type);
    void More_touchEvent(engine::Button* sender, engine::Button::TouchEventType type);

    // Set by the play layer when the pop-up was opened over its pause panel: No then leaves
    // the runtime paused, so the level waits for the panel's own resume.
    void setKeepPausedOnNo(bool keep) { keepPausedOnNo = keep; }

    engine::Vec2 touchPoint;
    engine::Size windowSize;
    engine::Vec2 popupScale;  // (W / 768, H / 1024)
    engine::Sprite* popupPanel = nullptr;
    engine::Button* backdropButton = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;
    engine::Button* moreGamesButton = nullptr;

private:
    bool keepPausedOnNo = false;
    bool answered = false;  // Yes or No was pressed
};
