/*
 * Builds the chapter picker and turns a touch on an open chapter into a move to level select.
 * init() lays out a card, a down arrow and a lock for each chapter, then compares the saved
 * unlocked level with each chapter's first level to choose between arrow and lock. The lock's
 * visibility is then the only record of what is open: onTouchBegan() reads it back instead of
 * checking progress again. The chosen number travels to the next scene through the shared
 * chapterManage.
 */
#include "screens/ChapterScene.h"

#include <cstdio>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "kit/BannerFitting.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "screens/Chaptel1LevelScene.h"
#include "screens/IconAd.h"
#include "screens/MainScene.h"
#include "state/GameState.h"
#include "state/SavedProgress.h"

namespace {
// Cards and their markers are 200 apart, going down.
constexpr float kCardSpacing = 200.0f;
}  // namespace

engine::Scene* ChapterScene::createScene() { return createScreenScene<ChapterScene>(); }

ChapterScene* ChapterScene::create() { return createScreenLayer<ChapterScene>(); }

bool ChapterScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("ChapterScene");
    const Placement p = Placement::current();

    BannerFitting::fitUnderBanner(this);
    Kelvaro::hideRectangleBanner();
    Kelvaro::showBannerAdsTop();

    background = addSprite(this, "Level_Screen_Bg.png", "background", p.at(384, 512), p.s, p.s);
    backButton = addSprite<OnceOnlyButton>(this, "Previous_Button.png", "backButton", p.at(75, 970), p.s, p.s);

    for (int k = 1; k <= kChapterCount; ++k) {
        char file[32];
        // Numbering starts at 1 to match the picture names, so entry 0 of the card, arrow and lock
        // arrays is not filled here. Chapter 1 sits at y 670, chapter 2 at 470, chapter 3 at 270.
        std::snprintf(file, sizeof file, "Chapter_0%d.png", k);
        chapterCards[k] = addSprite<OnceOnlyButton>(this, file, indexedName("chapterCards", k),
                                    p.at(385, 670, 0.0, -kCardSpacing * float(k - 1)), p.sx, p.sy);
    }
    for (int k = 1; k <= kChapterCount; ++k) {
        downButtons[k] = addSprite(this, "Down_Button.png", indexedName("downButtons", k),
                                   p.at(590, 670 - kCardSpacing * float(k - 1)), p.sx, p.sy);
        // Arrow and lock share nearly the same spot, so just one may show: each chapter starts
        // locked, and the unlocking loop below swaps the pair.
        downButtons[k]->setVisible(false);
    }
    for (int k = 1; k <= kChapterCount; ++k) {
        chapterLocks[k] = addSprite(this, "Lock_Button.png", indexedName("chapterLocks", k),
                                    p.at(590, 675 - kCardSpacing * float(k - 1)), p.sx, p.sy);
    }

    // The saved progress, read as level select reads it, so a returning player sees every
    // chapter already opened.
    locknumber = readSavedUnlockedLevel(*progressStore(LockUseeD), locknumber);
    // Chapters open in order: each only if the one before it did.
    for (int k = 1; k <= kChapterCount && locknumber >= kChapters[std::size_t(k - 1)].first; ++k) {
        // kChapters counts from 0 while the sprites count from 1, so chapter 2 is tested against
        // kChapters[1].first.
        chapterLocks[k]->setVisible(false);
        downButtons[k]->setVisible(true);
    }

    moreGamesButton = addSprite(this, "load_More_Games_Button.png", "moreGamesButton", p.at(681.598999, 966.309692),
                                0.8f * p.s, 0.8f * p.s, 3);
    moreGamesButton->runAction(createPulse(0.7f * p.s, 0.8f * p.s));

    iconFrame = showFramedIconAd(this, engine::Vec2(145, 90), 145, 100);

    listenForTouches(this, true, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    listenForKeyReleases(this, [this](engine::KeyCode key) { onKeyReleased(key); });
    return true;
}

bool ChapterScene::onTouchBegan(engine::Touch* touch) {
    touchPoint = touchInNode(*this, *touch);
    for (int k = 1; k <= kChapterCount; ++k) {
        // A locked chapter's card stays silent.
        if (chapterCards[k]->answers(touchPoint) && !chapterLocks[k]->isVisible()) {
            // Must be set before the scene is created, because level select's init() reads it to
            // pick its title and boxes.
            chapterManage = k;
            chapterCards[k]->use();
            engine::Audio::playEffect("button_touch.mp3");
            engine::Runtime::get().replaceScene(Chaptel1LevelScene::createScene());
        }
    }
    if (backButton->answers(touchPoint)) {
        backButton->use();
        engine::Audio::playEffect("button_touch.mp3");
        engine::Runtime::get().replaceScene(MainScene::createScene());
    }
    if (isHit(moreGamesButton, touchPoint)) {
        engine::Audio::playEffect("button_touch.mp3");
        moreGamesButton->runAction(createPressEffect());
        Kelvaro::showMoreApps();
    }
    // The touch is claimed even when it hit nothing.
    return true;
}

// The key itself is not examined; the release leads back to MainScene, as the back button does,
// but without the click sound.
void ChapterScene::onKeyReleased(engine::KeyCode) { engine::Runtime::get().replaceScene(MainScene::createScene()); }
