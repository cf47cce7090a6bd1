/*
 * Builds the failure overlay as one layer and routes its touches. init stacks the dim sprite
 * first, then a separate panel layer holding the panel, its title and both buttons, so a single
 * pop call acts on all of them. Once the listeners are in place, control passes to onTouchBegan,
 * which restarts play, leaves for level select or merely records where the touch fell.
 */
#include "screens/LevelFailed.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "kit/BannerFitting.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/SimpleLevel.h"
#include "screens/Chaptel1LevelScene.h"

engine::Scene* LevelFailed::createScene() { return createScreenScene<LevelFailed>(); }

LevelFailed* LevelFailed::create() { return createScreenLayer<LevelFailed>(); }

bool LevelFailed::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("LevelFailed");
    const Placement p = Placement::current();

    BannerFitting::fitUnderBanner(this);
    Kelvaro::hideRectangleBanner();
    Kelvaro::showBannerAdsTop();

    // The sound waits 1.5 s as an action on this layer, so it is tied to the layer's life and
    // needs no timer member.
    runAction(engine::Sequence::create({
        engine::Delay::create(1.5f),
        engine::Call::create([] { engine::Audio::playEffect("level-fail.mp3"); }),
    }));

    dimBackground = addSprite(this, "Transparent_Bg.png", "dimBackground", p.at(384, 512), p.s, p.s);
    panelLayer = engine::Layer::create();
    panelLayer->setName("panelLayer");
    addChild(panelLayer);
    panel = addSprite(panelLayer, "Level_Panel.png", "panel", p.at(384, 512), p.s, p.s);
    panelTop = addSprite(panelLayer, "Panel_Up.png", "panelTop", p.at(384, 870), p.s, p.s);
    failedTitle = addSprite(panelLayer, "Level_Failed.png", "failedTitle", p.at(384, 870), p.s, p.s);
    retryButton = addSprite<OnceOnlyButton>(panelLayer, "Retry_Button.png", "retryButton", p.at(505.199097, 327), p.s, p.s);
    levelScreenButton =
        addSprite<OnceOnlyButton>(panelLayer, "Level_Screen_Button.png", "levelScreenButton", p.at(277.199219, 327), p.s, p.s);
    // The level, the dim and the panel stay still once the panel has popped up; the buttons,
    // which answer touches, are drawn over them.
    retryButton->setDrawnOverBackdrop(true);

    runPanelPop(panelLayer, p.s);

    // Registered after the sprites are built, because onTouchBegan uses both button pointers
    // without a null check.
    listenForTouches(this, true, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    listenForKeyReleases(this, [this](engine::KeyCode key) { onKeyReleased(key); });
    return true;
}

bool LevelFailed::onTouchBegan(engine::Touch* touch) {
    touchPoint = touchInNode(*this, *touch);
    if (retryButton->answers(touchPoint) && retryButton->isVisible()) {
        engine::Audio::playEffect("button_touch.mp3");
        // No level is passed or changed here: levelbgnumber keeps its value, which is what makes
        // this a retry of the same level.
        engine::Runtime::get().replaceScene(SimpleLevel::createScene());
        retryButton->use();
    }
    if (levelScreenButton->answers(touchPoint) && levelScreenButton->isVisible()) {
        leaveForLevelSelect(levelScreenButton);
    }
    return true;
}

// The back key belongs to the play layer beneath.
void LevelFailed::onKeyReleased(engine::KeyCode) {}
