/*
 * Runs the splash screen from its first animation to the main menu. init places the pictures and
 * starts the title's turn, whose last step schedules progress_done. That method moves the bar and
 * the number forward tick by tick, then stops itself and slides the two buttons in. From there
 * onTouchBegan takes over: Play replaces the scene and the other button opens more apps.
 * windowSize, stored by init, gives both methods the same placement.
 */
#include "screens/Devive_Vavive_Daririd.h"

#include <cstdio>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "kit/BannerFitting.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "screens/MainScene.h"

namespace {
constexpr float kTickInterval = 0.1f;
// Added to both the bar and the number at each counting tick, so the two stay equal. 100 is a
// multiple of it, so the count ends on exactly 100.
constexpr int kStep = 2;
constexpr const char* kBackground = "Loding_Screen_Portrait_Bg.png";
constexpr const char* kTitle = "Loding_Screen_Title.png";
constexpr const char* kBarBack = "Loding_Screen_Progress_2.png";
constexpr const char* kBar = "Loding_Screen_Progress_1.png";
constexpr const char* kPlay = "play.png";
constexpr const char* kMoreGames = "loading_more_games_button.png";
}  // namespace

std::vector<std::string> splashPictures() {
    // These are the same constants that init draws from, so a renamed picture changes in both
    // places at once. A picture added to init must be added here too.
    return {kBackground, kTitle, kBarBack, kBar, kPlay, kMoreGames};
}

engine::Scene* Devive_Vavive_Daririd::createScene() { return createScreenScene<Devive_Vavive_Daririd>(); }

Devive_Vavive_Daririd* Devive_Vavive_Daririd::create() { return createScreenLayer<Devive_Vavive_Daririd>(); }

bool Devive_Vavive_Daririd::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("Devive_Vavive_Daririd");
    windowSize = engine::Runtime::get().getWinSize();
    const Placement p = Placement::forWindow(windowSize);

    BannerFitting::fitUnderBanner(this);

    background = addSprite(this, kBackground, "background", p.at(384, 512), p.s, p.s);

    // The title turns over like a card; the count starts once it faces up again.
    title = addSprite(this, kTitle, "title", p.at(381.070435, 573.000366), p.s, p.s);
    // The count is scheduled 1.0 + 3 * 0.5 = 2.5 s after the start. Starting it from the
    // sequence's last step keeps the two in order if the durations change.
    title->runAction(engine::Sequence::create({
        engine::Delay::create(1.0f),
        engine::ScaleTo::create(0.5f, p.sx, p.sy),
        engine::ScaleTo::create(0.5f, 0.0f, p.sy),
        engine::ScaleTo::create(0.5f, p.sx, p.sy),
        engine::Call::create([this] { schedule(&Devive_Vavive_Daririd::progress_done, kTickInterval); }),
    }));

    // The empty bar starts half a window width beyond the left edge and slides in.
    progressBack = addSprite(this, kBarBack, "progressBack",
                             engine::Vec2(-512.0f * windowSize.width / 1024.0f, 346.0f * p.sy), p.s, p.s);
    progressBack->runAction(
        engine::BackEaseInOut::create(engine::MoveTo::create(0.5f, engine::Vec2(384.0f * p.sx, 346.0f * p.sy))));

    // The bar stands at its final place from the start, but at 0 percent it has nothing to show
    // while its background slides in. That slide takes 0.5 s, well before the count begins.
    progressBar = engine::ProgressBar::create(engine::Sprite::create(kBar));
    progressBar->setName("progressBar");
    progressBar->setPosition(384.0f * p.sx, 346.0f * p.sy);
    progressBar->setKind(engine::ProgressBar::Kind::Bar);
    // The midpoint on the left edge, with change along x alone, makes the bar grow from left to
    // right at full height.
    progressBar->setMidpoint(engine::Vec2(0.0f, 0.5f));
    progressBar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    progressBar->setPercentage(0.0f);
    addChild(progressBar);

    percentLabel = engine::Label::createWithTTF("0", "arial.ttf", 40, engine::Size(), engine::TextHAlignment::Center,
                                                engine::TextVAlignment::Top);
    percentLabel->setName("percentLabel");
    percentLabel->setPosition(p.at(397.394379, 265));
    // Scale 0 hides the number until the first tick sets its real scale. That tick also writes the
    // text, so the first number seen is 2, not 0.
    percentLabel->setScale(0.0f);
    percentLabel->setColor(engine::Color3B{255, 255, 255});
    addChild(percentLabel);

    // Both buttons wait off screen until the count is done.
    playButton = addSprite(this, kPlay, "playButton", p.at(367, -200), p.s, p.s);
    moreGamesButton =
        addSprite(this, kMoreGames, "moreGamesButton", p.at(1000, 118), 1.2f * p.s, 1.2f * p.s);

    listenForKeyReleases(this, [this](engine::KeyCode key) { onKeyReleased(key); });
    listenForTouches(this, false, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    return true;
}

void Devive_Vavive_Daririd::progress_done(float) {
    const Placement p = Placement::forWindow(windowSize);
    if (progressBar->getPercentage() < 100.0f) {
        progressBar->setPercentage(progressBar->getPercentage() + kStep);
    }
    // Fifty ticks bring shownPercent from 0 to 100, and the fifty-first comes in here, about 5.1 s
    // after scheduling. The tick must be unscheduled, or the slides below would be started again
    // every 0.1 s.
    if (shownPercent > 99) {
        unschedule(&Devive_Vavive_Daririd::progress_done);
        percentLabel->runAction(engine::ScaleTo::create(0.5f, 0.0f));
        percentLabel->setVisible(false);
        playButton->runAction(engine::BackEaseOut::create(engine::MoveTo::create(1.0f, p.at(367, 118.200226))));
        moreGamesButton->runAction(
            engine::BackEaseOut::create(engine::MoveTo::create(1.0f, p.at(641.619812, 118.600197))));
        return;
    }
    // The number is raised after the test above, so 100 is written and stays up for one tick
    // before the buttons come in.
    percentLabel->setScale(p.s);
    shownPercent += kStep;
    char text[16];
    std::snprintf(text, sizeof text, "%d", shownPercent);
    percentLabel->setString(text);
}

bool Devive_Vavive_Daririd::onTouchBegan(engine::Touch* touch) {
    touchPoint = touchInNode(*this, *touch);
    // Neither button is guarded: until they have moved in, no touch can reach them.
    if (isHit(playButton, touchPoint)) {
        Kelvaro::ShowAlertAD();
        engine::Audio::playEffect("button_sound.mp3");
        engine::Runtime::get().replaceScene(MainScene::createScene());
    }
    if (isHit(moreGamesButton, touchPoint)) {
        engine::Audio::playEffect("button_sound.mp3");
        Kelvaro::showMoreApps();
    }
    return true;
}

// The key code is not looked at, so whichever key reaches this handler ends the program, even
// during the count.
void Devive_Vavive_Daririd::onKeyReleased(engine::KeyCode) { engine::Runtime::get().end(); }
