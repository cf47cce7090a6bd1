/*
 * Runs a timed progress display and then hands over to the play scene. Control passes along a
 * chain of scheduled calls: init starts progressbar_fill_start, which starts the repeating
 * progress_done, which stops itself when the bar is full and schedules ReplaceScene. The bar
 * measures time and not loading; the coming level's pictures are requested alongside it and their
 * state is never consulted. levelbgnumber must therefore already hold the coming level when this
 * layer is created.
 */
#include "screens/loading_screen.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/LevelPictures.h"
#include "level/SimpleLevel.h"
#include "screens/IconAd.h"
#include "state/GameState.h"

namespace {
// These two set the length of the fill: 100 / 2 = 50 ticks of 0.1 s, about 5 s, plus one more tick
// that notices the bar is full. With the 0.5 s waits before and after, the screen lasts roughly
// 6.1 s.
constexpr float kTickInterval = 0.1f;
constexpr float kStep = 2.0f;
// The bar and its back are shifted by a fixed amount of window units after scaling.
constexpr float kBarShift = 50.0f;
}  // namespace

engine::Scene* loading_screen::createScene() { return createScreenScene<loading_screen>(); }

loading_screen* loading_screen::create() { return createScreenLayer<loading_screen>(); }

bool loading_screen::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("loading_screen");
    const Placement p = Placement::current();

    Kelvaro::hideBannerAds();
    Kelvaro::showRectangleBanner(Kelvaro::Center);

    background = addSprite(this, "Loading_Screen_Bg.png", "background", p.at(384, 512), p.sx, p.sy);

    title = engine::ProgressBar::create(engine::Sprite::create("Title.png"));
    title->setName("title");
    title->setPosition(p.at(157.19928, 496.676117));
    title->setKind(engine::ProgressBar::Kind::Bar);
    title->setMidpoint(engine::Vec2(0.0f, 1.0f));
    title->setPercentage(0.0f);
    title->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    title->setAnchorPoint(engine::Vec2(0.1f, 0.5f));
    addChild(title, 10);
    runTitleWipeAndBreathing(title);

    moreGamesButton =
        addSprite(this, "load_More_Games_Button.png", "moreGamesButton", p.at(627.59906, 89.239655), p.sx, p.sy);
    moreGamesButton->runAction(createPulse(p.s, 0.9f * p.s));

    // The back is moved up by kBarShift and the bar below is moved down by it. The two offsets
    // belong together, so changing one alone pulls the fill out of its frame.
    progressBack = addSprite(this, "Progress_Bar_Down.png", "progressBack", p.at(384, 155, 0.0, kBarShift), p.sx, p.sy);

    progressBar = engine::ProgressBar::create(engine::Sprite::create("Progress_Bar_Up.png"));
    progressBar->setName("progressBar");
    progressBar->setKind(engine::ProgressBar::Kind::Bar);
    // Anchored at its top left corner, so the position set below is that corner and not the bar's
    // centre.
    progressBar->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    progressBar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    progressBar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    progressBar->setPercentage(0.0f);
    progressBar->setPosition(p.at(186, 283.042358, 0.0, -kBarShift));
    progressBar->setScale(p.sx, p.sy);
    addChild(progressBar);

    percentLabel = engine::Label::createWithSystemFont("0%", "arial.ttf", 50, engine::Size(),
                                                       engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    percentLabel->setName("percentLabel");
    percentLabel->setPosition(p.at(658.79895, 208.225494));
    percentLabel->setColor(engine::Color3B{255, 255, 255});
    addChild(percentLabel);

    loadingSprite = addSprite(this, "Loading_01.png", "loadingSprite", p.at(395.999176, 149.633972), p.sx, p.sy);
    loadingSprite->runAction(engine::RepeatForever::create(
        engine::FrameAnimation::create(engine::Animation{{"Loading_01.png", "Loading_02.png", "Loading_03.png"}, 0.2f})));

    scheduleOnce(&loading_screen::progressbar_fill_start, 0.5f);
    // Kept in a member so that the request lives as long as this layer; a local would end with
    // init.
    upcomingPictures = engine::UpcomingPictures(levelPictures(levelbgnumber));

    iconFrame = showFramedIconAd(this, engine::Vec2(105, 95), 105, 105);

    // No key listener: the back key does nothing here.
    listenForTouches(this, true, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    return true;
}

// A separate one-shot step, so the repeating tick only begins after the initial pause.
void loading_screen::progressbar_fill_start(float) { schedule(&loading_screen::progress_done, kTickInterval); }

void loading_screen::progress_done(float) {
    // The test comes before the step, so the tick that reaches 100 still shows "100%" and returns.
    // Only the next tick takes the finishing path below.
    if (progressBar->getPercentage() < 100.0f) {
        progressBar->setPercentage(progressBar->getPercentage() + kStep);
        char text[16];
        // The width of 3 pads short numbers with blanks, so 2 gives "  2%" and 100 gives "100%";
        // both fit easily in the 16 bytes.
        std::snprintf(text, sizeof text, "%3.0f%%", double(progressBar->getPercentage()));
        percentLabel->setString(text);
        return;
    }
    percentLabel->setVisible(false);
    loadingSprite->setVisible(false);
    // Without this the tick would keep firing on the full bar and schedule the scene change again
    // every 0.1 s.
    unschedule(&loading_screen::progress_done);
    scheduleOnce(&loading_screen::ReplaceScene, 0.5f);
}

void loading_screen::ReplaceScene(float) {
    // The rectangle banner was put up by init for this screen alone, so it is taken down before
    // the next scene brings its own layout.
    Kelvaro::hideRectangleBanner();
    Kelvaro::showInterstitialAds();
    Kelvaro::showBannerAdsTop();
    engine::Runtime::get().replaceScene(SimpleLevel::createScene());
}

bool loading_screen::onTouchBegan(engine::Touch* touch) {
    touchPoint = touchInNode(*this, *touch);
    if (isHit(moreGamesButton, touchPoint)) {
        // Stopping comes first; the other way round it would cut off the button sound as well.
        engine::Audio::stopAllEffects();
        engine::Audio::playEffect("button_sound.mp3");
        moreGamesButton->runAction(createPressEffect());
        Kelvaro::showMoreApps();
    }
    return true;
}

