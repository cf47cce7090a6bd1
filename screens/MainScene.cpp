/*
 * Builds the title screen and sends each touch to the chapter list, today's puzzle or the
 * more-apps page. init places two of the buttons away from their resting places, and actions then
 * slide them in while they pulse. It also ends any daily puzzle still in progress, so a game
 * started through Play begins as an ordinary one. onTouchBegan replaces the scene for Play and the
 * daily button but stays here for more games, and a key release ends the program.
 */
#include "screens/MainScene.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "kit/BannerFitting.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/DailyPictures.h"
#include "level/DailyPuzzle.h"
#include "screens/ChapterScene.h"
#include "screens/DailyScene.h"
#include "screens/IconAd.h"

namespace {
// How far the buttons start from their resting places, in window units.
constexpr float kSlideDistance = 500.0f;
// The title's order is higher than the buttons', so it stays in front if they overlap, whatever
// order they are added in.
constexpr int kButtonZOrder = 3;
constexpr int kTitleZOrder = 10;

engine::FiniteTimeAction* createSlideSound() {
    return engine::Call::create([] { engine::Audio::playEffect("panel_come.mp3"); });
}
}  // namespace

engine::Scene* MainScene::createScene() { return createScreenScene<MainScene>(); }

MainScene* MainScene::create() { return createScreenLayer<MainScene>(); }

bool MainScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("MainScene");
    const Placement p = Placement::current();

    BannerFitting::fitUnderBanner(this);
    Kelvaro::hideRectangleBanner();
    Kelvaro::showBannerAdsTop();

    background = addSprite(this, "Main_Screen_Bg.png", "background", p.at(384, 512), p.s, p.s);

    title = engine::ProgressBar::create(engine::Sprite::create("mainsceneTitle.png"));
    title->setName("title");
    title->setPosition(p.at(140.399323, 685.971741));
    title->setKind(engine::ProgressBar::Kind::Bar);
    // The midpoint at the left edge and a change rate of 1 across and 0 up make the picture appear
    // from left to right at full height. At 0 percent nothing shows until the wipe begins to raise
    // the percentage.
    title->setMidpoint(engine::Vec2(0.0f, 1.0f));
    title->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    title->setPercentage(0.0f);
    title->setAnchorPoint(engine::Vec2(0.1f, 0.5f));
    addChild(title, kTitleZOrder);
    runTitleWipeAndBreathing(title);

    playButton = addSprite<OnceOnlyButton>(this, "Play_Button.png", "playButton", p.at(375.599182, 404.732483, -kSlideDistance), p.s,
                           p.s, kButtonZOrder);
    moreGamesButton = addSprite(this, "load_More_Games_Button.png", "moreGamesButton",
                                p.at(661.199036, 84.732643, 0.0, -kSlideDistance), p.s, p.s, kButtonZOrder);

    // The pulse works on scale and the slide below on position, so both can run on one button at
    // once without undoing each other.
    moreGamesButton->runAction(createPulse(0.9f * p.s, p.s));
    playButton->runAction(createPulse(0.9f * p.s, p.s));

    // Play slides in from the left at once, more games up from below half a second later.
    const engine::Vec2 playFrom = playButton->getPosition();
    // The target is worked out from the shifted starting position: it was placed kSlideDistance to
    // the left, so adding the same 500 lands exactly on the layout position. Change the offset in
    // only one of the two places and the button rests off its mark.
    playButton->runAction(engine::Sequence::create({
        createSlideSound(),
        engine::MoveTo::create(0.5f, engine::Vec2(playFrom.x + kSlideDistance, playFrom.y)),
    }));
    const engine::Vec2 moreFrom = moreGamesButton->getPosition();
    // The half-second wait puts this slide right after Play's, so both buttons are at rest 1 s
    // after set-up.
    moreGamesButton->runAction(engine::Sequence::create({
        engine::Delay::create(0.5f),
        createSlideSound(),
        engine::MoveTo::create(0.5f, engine::Vec2(moreFrom.x, moreFrom.y + kSlideDistance)),
    }));

    iconFrame = showFramedIconAd(this, engine::Vec2(205, 110), 205, 120);

    // Today's puzzle, in the free band between Play and the bottom row, so nothing moves.
    stopDailyPuzzle();
    dailyButton = addSprite<OnceOnlyButton>(this, kDailyButtonPicture, "dailyButton", p.at(375.599182, 262), p.s, p.s,
                                            kButtonZOrder);

    listenForTouches(this, true, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    listenForKeyReleases(this, [this](engine::KeyCode key) { onKeyReleased(key); });
    return true;
}

bool MainScene::onTouchBegan(engine::Touch* touch) {
    touchPoint = touchInNode(*this, *touch);
    if (playButton->answers(touchPoint)) {
        playButton->use();
        engine::Audio::playEffect("button_touch.mp3");
        engine::Runtime::get().replaceScene(ChapterScene::createScene());
    }
    if (dailyButton->answers(touchPoint)) {
        dailyButton->use();
        engine::Audio::playEffect("button_touch.mp3");
        engine::Runtime::get().replaceScene(DailyScene::createScene());
    }
    // A plain sprite, not a OnceOnlyButton: this screen stays up, so the button has to work again
    // on later touches.
    if (isHit(moreGamesButton, touchPoint)) {
        engine::Audio::playEffect("button_touch.mp3");
        moreGamesButton->runAction(createPressEffect());
        Kelvaro::showMoreApps();
    }
    return true;
}

// The key code is not looked at, so whichever key release reaches this handler ends the program.
void MainScene::onKeyReleased(engine::KeyCode) { engine::Runtime::get().end(); }
