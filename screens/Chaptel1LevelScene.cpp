#include "screens/Chaptel1LevelScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "kit/BannerFitting.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/Chapters.h"
#include "level/DailyPuzzle.h"
#include "level/LevelKit.h"
#include "level/LevelPictures.h"
#include "level/SimpleLevel.h"
#include "screens/ChapterScene.h"
#include "screens/IconAd.h"
#include "state/GameState.h"
#include "state/SavedProgress.h"

namespace {
// Five boxes to a row, 130 apart from x 130; rows 160 apart going down from y 550.
engine::Vec2 gridPoint(const Placement& p, int indexInChapter) {
    // indexInChapter counts from 0, the remainder giving the column and the quotient the row.
    // Index 7 is column 2 of row 1, so it lies 260 right of the first box and 160 below it.
    return p.at(130, 550, 130.0 * (indexInChapter % 5), -160.0 * (indexInChapter / 5));
}

// The icon ad's resting place at the bottom right, and where it goes when the chapter's grid
// reaches there (chapter 3's fourth row): between the back and more-games buttons, so that no
// box lies under the ad and every level can be started.
constexpr engine::Vec2 kIconAtBottom(657, 94);
constexpr engine::Vec2 kIconAtTop(384, 930);
constexpr float kIconSide = 100.0f;
constexpr float kFrameBelowIcon = 10.0f;

// The comparisons are strict, so rectangles that merely share an edge do not count as overlapping.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Tests the bottom place against the boxes as they were really laid out, so it must run after the
// grid is built. Entries without a box are null and are passed over; with no boxes at all the ad
// stays at the bottom.
engine::Vec2 iconAdPlace(const Placement& p, const std::array<OnceOnlyButton*, kLevelCount + 1>& boxes) {
    // The centre follows the window's scale but the side stays at 100; half the side is taken off
    // to get from the centre to the corner.
    const engine::Rect icon(kIconAtBottom.x * p.sx - kIconSide / 2, kIconAtBottom.y * p.sy - kIconSide / 2, kIconSide,
                            kIconSide);
    const bool covers = std::any_of(boxes.begin(), boxes.end(), [&](const OnceOnlyButton* box) {
        return box && overlap(box->getBoundingBox(), icon);
    });
    return covers ? kIconAtTop : kIconAtBottom;
}

}  // namespace

void leaveForLevelSelect(OnceOnlyButton* button) {
    engine::Audio::playEffect("button_touch.mp3");
    engine::Runtime::get().replaceScene(engine::SlideInFromTop::create(1.0f, Chaptel1LevelScene::createScene()));
    button->use();
}

engine::Scene* Chaptel1LevelScene::createScene() { return createScreenScene<Chaptel1LevelScene>(); }

Chaptel1LevelScene* Chaptel1LevelScene::create() { return createScreenLayer<Chaptel1LevelScene>(); }

bool Chaptel1LevelScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("Chaptel1LevelScene");
    const Placement p = Placement::current();

    BannerFitting::fitUnderBanner(this);
    Kelvaro::hideRectangleBanner();
    Kelvaro::showBannerAdsTop();

    LockUseeD = engine::Settings::getInstance();
    LockUseeD->flush();
    locknumber = readSavedUnlockedLevel(*LockUseeD, locknumber);

    background = addSprite(this, "Level_Screen_Bg.png", "background", p.at(384, 512), p.s, p.s);
    backButton = addSprite<OnceOnlyButton>(this, "Previous_Button.png", "backButton", p.at(75, 970), p.s, p.s);

    const engine::Vec2 titlePoint = p.at(385.199188, 760.788635);
    if (chapterManage == 1) {
        chapterTitle1 = addSprite(this, "Chapter_01.png", "chapterTitle1", titlePoint, p.s, p.s);
    } else if (chapterManage == 2) {
        chapterTitle2 = addSprite(this, "Chapter_02.png", "chapterTitle2", titlePoint, p.s, p.s);
    } else if (chapterManage == 3) {
        chapterTitle3 = addSprite(this, "Chapter_03.png", "chapterTitle3", titlePoint, p.s, p.s);
    }

    boxLayer = engine::Layer::create();
    boxLayer->setName("boxLayer");
    addChild(boxLayer);

    const Chapter* chosen = chapterByNumber(chapterManage);
    if (chosen) {
        for (int level = chosen->first; level <= chosen->last; ++level) {
            char file[32];
            std::snprintf(file, sizeof file, chosen->boxPattern, level);
            const engine::Vec2 point = gridPoint(p, level - chosen->first);
            levelBoxes[level] = addSprite<OnceOnlyButton>(boxLayer, file, indexedName("levelBoxes", level), point,
                                                          p.sx, p.sy);
            if (const int stars = readSavedLevelStars(*LockUseeD, level); stars > 0) {
                levelStars[level] = addSprite(boxLayer, numberedFile("Box_Stars_0", stars),
                                              indexedName("levelStars", level), point, p.sx, p.sy);
            }
        }
    }
    // Every level gets its overlay, on its own chapter's grid, over its box.
    for (int level = 1; level <= kLevelCount; ++level) {
        const Chapter& chapter = chapterOfLevel(level);
        lockOverlays[level] = addSprite(boxLayer, "Transperant_Box.png", indexedName("lockOverlays", level),
                                        gridPoint(p, level - chapter.first), p.sx, p.sy);
        lockOverlays[level]->setVisible(false);
    }

    // Cover the chosen chapter, then uncover everything up to the highest unlocked level.
    if (chosen) {
        for (int level = chosen->first; level <= chosen->last; ++level) {
            lockOverlays[level]->setVisible(true);
        }
    }
    for (int level = 1; level <= std::min(locknumber, kLevelCount); ++level) {
        lockOverlays[level]->setVisible(false);
    }

    moreGamesButton = addSprite(this, "load_More_Games_Button.png", "moreGamesButton", p.at(681.598999, 966.309692),
                                0.8f * p.s, 0.8f * p.s, 3);
    moreGamesButton->runAction(createPulse(0.7f * p.s, 0.8f * p.s));

    const engine::Vec2 iconAt = iconAdPlace(p, levelBoxes);
    iconFrame = showFramedIconAd(this, engine::Vec2(iconAt.x, iconAt.y - kFrameBelowIcon), int(iconAt.x),
                                 int(iconAt.y));

    // What the chapter's levels open with, got ready while the player picks one.
    upcomingPictures = engine::UpcomingPictures(chosen ? chapterLevelPictures(chosen->first, chosen->last)
                                                       : sharedLevelPictures());

    listenForTouches(this, true, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    listenForKeyReleases(this, [this](engine::KeyCode key) { onKeyReleased(key); });
    return true;
}

bool Chaptel1LevelScene::onTouchBegan(engine::Touch* touch) {
    // A touch reaches this scene only while no scene change is pending: a box used for a change
    // that was called off (the back key while the level's picture could not come) acts again.
    for (OnceOnlyButton* box : levelBoxes) {
        if (box) {
            box->rearm();
        }
    }
    backButton->rearm();
    touchPoint = touchInNode(*this, *touch);
    if (const Chapter* chosen = chapterByNumber(chapterManage)) {
        for (int level = chosen->first; level <= chosen->last; ++level) {
            // A covered level stays silent.
            if (!levelBoxes[level]->answers(touchPoint) || lockOverlays[level]->isVisible()) {
                continue;
            }
            healthmanage = 3;
            healthvalue = 0;
            findobject = 0;
            levelbgnumber = level;
            stopDailyPuzzle();
            levelBoxes[level]->use();
            engine::Audio::playEffect("button_touch.mp3");
            Kelvaro::showInterstitialAds();
            // The picked level's own pictures start decoding while its scene is built.
            upcomingPictures = engine::UpcomingPictures(levelPictures(level));
            engine::Runtime::get().replaceScene(SimpleLevel::createScene());
        }
    }
    if (backButton->answers(touchPoint)) {
        backButton->use();
        engine::Audio::playEffect("button_touch.mp3");
        engine::Runtime::get().replaceScene(ChapterScene::createScene());
    }
    if (isHit(moreGamesButton, touchPoint)) {
        engine::Audio::playEffect("button_touch.mp3");
        moreGamesButton->runAction(createPressEffect());
        Kelvaro::showMoreApps();
    }
    return true;
}

// The back key is ignored here.
void Chaptel1LevelScene::onKeyReleased(engine::KeyCode) {}
