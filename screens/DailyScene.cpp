/*
 * Shows the day's puzzle screen and leads from it into the puzzle or back to the main menu. init
 * reads the date and the saved record, then builds either the play button or, through showResult,
 * the stars, time and share button. The pointers of the branch not taken stay null, and
 * onTouchBegan relies on that to know which buttons exist. Starting the puzzle sets up shared game
 * state before the level scene is created.
 */
#include "screens/DailyScene.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "kit/BannerFitting.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/DailyPictures.h"
#include "level/DailyPoolFiles.h"
#include "level/DailyPuzzle.h"
#include "level/DailyRule.h"
#include "level/SimpleLevel.h"
#include "screens/DailyResult.h"
#include "screens/DailyShareLine.h"
#include "screens/MainScene.h"
#include "state/DailyProgress.h"
#include "state/GameState.h"
#include "state/SavedProgress.h"
#include "state/Today.h"


engine::Scene* DailyScene::createScene() { return createScreenScene<DailyScene>(); }

DailyScene* DailyScene::create() { return createScreenLayer<DailyScene>(); }

bool DailyScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("DailyScene");
    const Placement p = Placement::current();
    BannerFitting::fitUnderBanner(this);
    Kelvaro::hideRectangleBanner();
    Kelvaro::showBannerAdsTop();
    Kelvaro::hideIconAd();

    // The date is read once and kept, so the label, the streak, the chosen picture and a later
    // start or share all mean the same day, even if midnight passes while the screen is open.
    date = todaysDate();
    const DailyRecord record = readDailyRecord(*progressStore(nullptr));

    background = addSprite(this, "Main_Screen_Bg.png", "background", p.at(384, 512), p.s, p.s);
    title = addSprite(this, kDailyTitlePicture, "title", p.at(384, 880), p.s, p.s);
    dateLabel = addDailyLabel(this, isoDate(date), "dateLabel", p.at(384, 795), 1.3f * p.s);
    panel = addSprite(this, kDailyPanelPicture, "panel", p.at(384, 470), p.s, p.s);
    streakLabel = addDailyLabel(this, std::to_string(streakOn(record, date)), "streakLabel", p.at(261, 525), 2.2f * p.s);
    bestLabel = addDailyLabel(this, std::to_string(record.best), "bestLabel", p.at(507, 525), 2.2f * p.s);
    backButton = addSprite<OnceOnlyButton>(this, "Previous_Button.png", "backButton", p.at(70, 950), p.s, p.s);
    poolPicture = addSprite(this, dailyPoolPicture(dailyChoiceFor(date).scene), "poolPicture", p.at(384, 512), p.s, p.s);
    poolPicture->setVisible(false);

    // One of dailyPlayButton and shareButton is made here, never both, and they take the same
    // place at (384, 230). The back button is made in either case, so its touch test needs no null
    // check.
    if (wonOn(record, date)) {
        showResult(record.stars, record.seconds);
    } else {
        dailyPlayButton = addSprite<OnceOnlyButton>(this, "Play_Button.png", "dailyPlayButton", p.at(384, 230), p.s, p.s);
        dailyPlayButton->runAction(createPulse(0.9f * p.s, p.s));
    }

    listenForTouches(this, true, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    listenForKeyReleases(this, [this](engine::KeyCode key) { onKeyReleased(key); });
    return true;
}

void DailyScene::showResult(int stars, int seconds) {
    const Placement p = Placement::current();
    const char* files[] = {"", "Star_01.png", "Star_02.png", "Star_03.png"};
    for (int k = 1; k <= 3; ++k) {
        // The stars stand 110 apart with the middle one 20 higher: (274, 700), (384, 720) and
        // (494, 700). Entry 0 of both arrays is unused, so that k matches the star's number.
        resultStars[k] = addSprite(this, files[k], indexedName("resultStars", k), p.at(384 + 110 * (k - 2), k == 2 ? 720 : 700),
                                   0.6f * p.s, 0.6f * p.s);
        // The stars not earned show faintly, so the rating reads at a glance.
        resultStars[k]->setOpacity(k <= stars ? 255 : 70);
    }
    timeLabel = addDailyLabel(this, clockText(seconds), "timeLabel", p.at(384, 640), 1.3f * p.s);
    shareButton = addSprite(this, kDailyShareButtonPicture, "shareButton", p.at(384, 230), p.s, p.s);
}

bool DailyScene::onTouchBegan(engine::Touch* touch) {
    touchPoint = touchInNode(*this, *touch);
    // The order of the tests matters: startDailyPuzzle runs only after a touch has hit the button.
    // If it returns false, the button is not used up and the screen stays as it is.
    if (dailyPlayButton && dailyPlayButton->answers(touchPoint) && startDailyPuzzle(date)) {
        dailyPlayButton->use();
        // These shared values are reset before SimpleLevel::createScene() runs, so the new puzzle
        // does not begin with what an earlier level left in them.
        healthmanage = 3;
        healthvalue = 0;
        findobject = 0;
        engine::Audio::playEffect("button_touch.mp3");
        engine::Runtime::get().replaceScene(SimpleLevel::createScene());
    }
    if (shareButton && isHit(shareButton, touchPoint)) {
        // The screen keeps no copy of the stars and seconds it showed, so they are read from the
        // store again.
        const DailyRecord record = readDailyRecord(*progressStore(nullptr));
        shareDailyResult(date, record.stars, record.seconds);
    }
    if (backButton->answers(touchPoint)) {
        backButton->use();
        engine::Audio::playEffect("button_touch.mp3");
        engine::Runtime::get().replaceScene(MainScene::createScene());
    }
    return true;
}

// The key code is ignored: whichever key reaches this handler leads to the main menu, without the
// back button's click.
void DailyScene::onKeyReleased(engine::KeyCode) { engine::Runtime::get().replaceScene(MainScene::createScene()); }
