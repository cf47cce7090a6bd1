/*
 * Shows the panel for a won level and leads on from it. init builds the panel, times the stars,
 * their sounds and the sparkle with delayed actions, and picks what goes on the right: the share
 * button for a daily puzzle, or Next for a level below the last. The stars come from the shared
 * starmanage and the level from levelbgnumber, so both must be set before the scene is created.
 * onTouchBegan asks again whether a daily puzzle is running and then shares, goes to the next
 * level or leaves for level select.
 */
#include "screens/LevelComplate.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "kit/BannerFitting.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/DailyPuzzle.h"
#include "screens/Chaptel1LevelScene.h"
#include "screens/DailyResult.h"
#include "screens/loading_screen.h"
#include "state/GameState.h"

namespace {
// Next is shown for levels below this one, so level 49 still leads on to 50 and level 50 offers no
// next level.
constexpr int kLastLevel = 50;
constexpr int kSparkleZOrder = 100;
constexpr float kCelebrationDelay = 2.0f;
constexpr float kFirstStarDelay = 1.0f;
constexpr float kStarStagger = 0.5f;
constexpr float kStarSpin = 0.5f;

// Returns the action without starting it; the caller has to run it on a node. The lambda keeps the
// pointer and not the text, so sound must outlive the delay, as a string literal does.
engine::FiniteTimeAction* playLater(float delay, const char* sound) {
    return engine::Sequence::create(
        {engine::Delay::create(delay), engine::Call::create([sound] { engine::Audio::playEffect(sound); })});
}
}  // namespace

engine::Scene* LevelComplate::createScene() { return createScreenScene<LevelComplate>(); }

LevelComplate* LevelComplate::create() { return createScreenLayer<LevelComplate>(); }

bool LevelComplate::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("LevelComplate");
    const Placement p = Placement::current();

    BannerFitting::fitUnderBanner(this);
    Kelvaro::hideRectangleBanner();
    Kelvaro::showBannerAdsTop();

    // The action waits on this layer and fires long after init has returned, so the local
    // placement p is captured by value.
    runAction(engine::Sequence::create({
        engine::Delay::create(kCelebrationDelay),
        engine::Call::create([this, p] {
            sparkle = engine::ParticleSystem::create("successSparkle_fullScreen.plist");
            sparkle->setName("successSparkle_fullScreen.plist");
            sparkle->setPosition(p.at(384, 512));
            sparkle->setScale(p.scale(0.5));
            addChild(sparkle, kSparkleZOrder);
            sparkle->setAutoRemoveOnFinish(true);
            engine::Audio::playEffect("win_stage_music.mp3");
        }),
    }));

    dimBackground = addSprite(this, "Transparent_Bg.png", "dimBackground", p.at(384, 512), p.s, p.s);
    // The panel's parts hang on a layer of their own, so the pop further down acts on them
    // together while the dim background, a child of this layer, is left out.
    panelLayer = engine::Layer::create();
    panelLayer->setName("panelLayer");
    addChild(panelLayer);
    panel = addSprite(panelLayer, "Level_Panel.png", "panel", p.at(384, 512), p.s, p.s);
    // All three stars start at scale 0 and cannot be seen. Those not earned get no action and so
    // never appear.
    star1 = addSprite(panelLayer, "Star_01.png", "star1", p.at(262.799255, 591.323914), 0.0f, 0.0f);
    star2 = addSprite(panelLayer, "Star_02.png", "star2", p.at(389.999146, 685.971741), 0.0f, 0.0f);
    star3 = addSprite(panelLayer, "Star_03.png", "star3", p.at(521.999084, 590.422546), 0.0f, 0.0f);

    // Star k spins and grows from 1.0 + 0.5 (k - 1) s; its sound plays as it lands.
    if (starmanage >= 1 && starmanage <= 3) {
        // The range check above also keeps k inside this array. With starmanage 3 the stars start
        // at 1.0, 1.5 and 2.0 s and land at 1.5, 2.0 and 2.5 s.
        engine::Sprite* stars[] = {star1, star2, star3};
        for (int k = 0; k < starmanage; ++k) {
            const float start = kFirstStarDelay + kStarStagger * float(k);
            stars[k]->runAction(engine::Sequence::create({
                engine::Delay::create(start),
                engine::Parallel::create(
                    {engine::RotateTo::create(kStarSpin, 720.0f), engine::ScaleTo::create(kStarSpin, p.s)}),
            }));
            runAction(playLater(start + kStarSpin, "starthorow.mp3"));
        }
    }

    panelTop = addSprite(panelLayer, "Panel_Up.png", "panelTop", p.at(384, 870), p.s, p.s);
    completeTitle = addSprite(panelLayer, "Complete.png", "completeTitle", p.at(384, 870), p.s, p.s);
    nextButton = addSprite<OnceOnlyButton>(panelLayer, "Next_Button.png", "nextButton", p.at(505.199097, 327), p.s, p.s);
    // Hidden unless the choice below shows it. onTouchBegan tests the same visibility, so this
    // also decides whether Next can be used.
    nextButton->setVisible(false);
    levelScreenButton =
        addSprite<OnceOnlyButton>(panelLayer, "Level_Screen_Button.png", "levelScreenButton", p.at(277.199219, 327), p.s, p.s);
    // The level, the dim and the panel stay still once the stars have landed; the buttons (the
    // next one pulses) and the sparkle are drawn over them. The first shown of the two counts.
    nextButton->setDrawnOverBackdrop(true);
    levelScreenButton->setDrawnOverBackdrop(true);

    runPanelPop(panelLayer, p.s);
    // The daily puzzle is tested first, so levelbgnumber plays no part in it and Next stays hidden
    // whatever level number is left over.
    if (const DailyPuzzle* daily = runningDailyPuzzle()) {
        // Today's puzzle: its streak, best and share button where the next level would be.
        const DailyStrip strip = addDailyStrip(panelLayer, p, daily->date, 450, engine::Vec2(505.199097f, 327));
        shareButton = strip.shareButton;
        shareButton->setDrawnOverBackdrop(true);
    } else if (levelbgnumber < kLastLevel) {
        nextButton->setVisible(true);
    }
    nextButton->runAction(createPulse(0.9f * p.s, p.s));

    listenForTouches(this, true, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    listenForKeyReleases(this, [this](engine::KeyCode key) { onKeyReleased(key); });
    return true;
}

bool LevelComplate::onTouchBegan(engine::Touch* touch) {
    touchPoint = touchInNode(*this, *touch);
    // The stars and seconds come from the run just finished, not from the saved record.
    // shareButton is set only when init found a daily puzzle.
    if (const DailyPuzzle* daily = runningDailyPuzzle(); daily && shareButton && isHit(shareButton, touchPoint)) {
        shareDailyResult(daily->date, starmanage, daily->seconds);
    }
    // In a daily puzzle the hidden Next lies at the same place as the share button. The visibility
    // test keeps a touch meant for sharing from moving on a level.
    if (nextButton->answers(touchPoint) && nextButton->isVisible()) {
        // The number goes up before the loading scene is created, so that scene already finds the
        // new level.
        ++levelbgnumber;
        // Older effects are stopped before the click is played; the other way round, the click
        // would be cut off too.
        engine::Audio::stopAllEffects();
        engine::Audio::playEffect("button_touch.mp3");
        engine::Runtime::get().replaceScene(loading_screen::createScene());
        nextButton->use();
    }
    if (levelScreenButton->answers(touchPoint) && levelScreenButton->isVisible()) {
        leaveForLevelSelect(levelScreenButton);
    }
    return true;
}

// The back key belongs to the play layer beneath.
void LevelComplate::onKeyReleased(engine::KeyCode) {}
