// The game on the built-in Java side: with house ads its screens make room for the banner,
// place the icon ad, swap in the rectangle banner and open the more-games page; without them
// nothing changes.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/JavaBridge.h"
#include "engine/Node.h"
#include "house/HouseAds.h"
#include "inspect/SimDump.h"
#include "level/Chapters.h"
#include "tools/sim/SimSession.h"

namespace {

using house::HouseAds;

struct HouseAdsSession {
    std::unique_ptr<SimSession> session;
    HouseAds* ads = nullptr;
};

// A session whose Java side is the house ads from the first screen on.
HouseAdsSession startWithHouseAds(const char* screen, HouseAds::Mode mode,
                                  std::vector<std::pair<std::string, std::string>> sets = {}) {
    SimOptions options;
    options.assets = QUILMORE_ASSET_DIR;
    options.startClass = screen;
    options.sets = std::move(sets);
    HouseAdsSession run;
    run.session = std::make_unique<SimSession>(options);
    auto ads = std::make_unique<HouseAds>(mode);
    run.ads = ads.get();
    engine::JavaBridge::setBackend(std::move(ads));
    std::string error;
    EXPECT_TRUE(run.session->start(&error)) << error;
    return run;
}

}  // namespace

TEST(HouseAdsInTheGame, TheMainMenuMakesRoomForTheBannerAndShowsTheIconAd) {
    auto run = startWithHouseAds("MainScene", HouseAds::Mode::Shown);
    run.session->wait(1.0);
    EXPECT_EQ(run.ads->getBanner(), HouseAds::BannerPlace::Top);
    const engine::Node* menu = run.session->findNode("MainScene");
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->getScaleY(), 1.0f - 50.0f / 1024.0f) << "squeezed below a 50 pixel banner";
    ASSERT_TRUE(run.ads->isIconShown());
    const auto shown = run.ads->layout(768, 1024);
    ASSERT_EQ(shown.size(), 2u);
    const house::Rect icon = run.ads->getIcon();
    EXPECT_EQ(icon.width, 100);
    EXPECT_GT(icon.top, 50) << "the icon keeps clear of the banner";
    EXPECT_LE(icon.top + icon.height, 1024);

    EXPECT_TRUE(run.session->tapNode("moreGamesButton"));
    EXPECT_TRUE(run.ads->isMoreGamesOpen());
}

TEST(HouseAdsInTheGame, TheExitPopUpSwapsTheBannerForTheRectangleAndNoSwapsBack) {
    auto run = startWithHouseAds("SimpleLevel", HouseAds::Mode::Shown);
    run.session->wait(1.0);
    EXPECT_EQ(run.ads->getBanner(), HouseAds::BannerPlace::Top);
    EXPECT_FALSE(run.ads->isIconShown()) << "play hides the icon ad";
    run.session->back();
    run.session->frame();
    EXPECT_EQ(run.ads->getBanner(), HouseAds::BannerPlace::None);
    EXPECT_TRUE(run.ads->isRectangleShown());
    ASSERT_TRUE(run.session->tapNode("noButton"));
    EXPECT_EQ(run.ads->getBanner(), HouseAds::BannerPlace::Top);
    EXPECT_FALSE(run.ads->isRectangleShown());
}

// Without ads no screen squeezes itself and no ad shows; "More Games" opens only our page.
TEST(HouseAdsInTheGame, WithNoAdLoadedTheScreensKeepTheirWholeHeightAndMoreGamesOpensOurPage) {
    auto run = startWithHouseAds("MainScene", HouseAds::Mode::NoAdLoaded);
    run.session->wait(2.0);
    const engine::Node* menu = run.session->findNode("MainScene");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getScaleY(), 1.0f);
    EXPECT_TRUE(run.ads->layout(768, 1024).empty()) << "no ad";
    EXPECT_TRUE(run.session->tapNode("moreGamesButton"));
    const auto shown = run.ads->layout(768, 1024);
    ASSERT_EQ(shown.size(), 1u) << "our more-games page, and nothing else";
    EXPECT_EQ(shown[0].surface, house::Surface::MoreGames);
}

// The pixel rows, down from the top of a frame of the design's size, that a node covers.
std::pair<float, float> rowsOf(const engine::Node& node) {
    const engine::Rect b = screenBox(node);
    return {1024.0f - b.getMaxY(), 1024.0f - b.getMinY()};
}

// Catches a rectangle banner laid over the loading screen's title or the exit pop-up's panel.
TEST(HouseAdsInTheGame, TheRectangleBannerKeepsAboveTheTitleAndThePanel) {
    struct Case {
        const char* screen;
        const char* node;
        bool back;  // the back key opens the pop-up first
    };
    for (const Case& c : {Case{"loading_screen", "title", false}, Case{"SimpleLevel", "popupPanel", true}}) {
        auto run = startWithHouseAds(c.screen, HouseAds::Mode::Shown);
        run.session->wait(1.0);
        if (c.back) {
            run.session->back();
            run.session->frame();
        }
        const auto shown = run.ads->layout(768, 1024);
        const auto rectangle = std::find_if(shown.begin(), shown.end(), [](const house::Placed& p) {
            return p.surface == house::Surface::Rectangle;
        });
        ASSERT_NE(rectangle, shown.end()) << c.screen;
        const engine::Node* covered = run.session->findNode(c.node);
        ASSERT_NE(covered, nullptr) << c.node;
        EXPECT_LE(float(rectangle->rect.top + rectangle->rect.height), rowsOf(*covered).first) << c.node;
    }
}

// Catches an icon ad laid over a level box, where it takes the box's taps (chapter 3's level
// 50 could not be started).
TEST(HouseAdsInTheGame, TheIconAdOnLevelSelectLiesOverNoLevelBox) {
    for (int chapter = 1; chapter <= kChapterCount; ++chapter) {
        auto run = startWithHouseAds("Chaptel1LevelScene", HouseAds::Mode::Shown,
                                     {{"chapterManage", std::to_string(chapter)}, {"locknumber", "51"}});
        run.session->wait(0.1);
        ASSERT_TRUE(run.ads->isIconShown()) << "chapter " << chapter;
        const house::Rect icon = run.ads->getIcon();
        const Chapter& shown = *chapterByNumber(chapter);
        for (int level = shown.first; level <= shown.last; ++level) {
            const engine::Node* box = run.session->findNode("levelBoxes[" + std::to_string(level) + "]");
            ASSERT_NE(box, nullptr);
            // Design points up from the bottom, on a frame of the design's size: pixels down from the top.
            const engine::Rect b = screenBox(*box);
            const bool apart = b.getMaxX() <= float(icon.left) || b.getMinX() >= float(icon.left + icon.width) ||
                               1024.0f - b.getMinY() <= float(icon.top) ||
                               1024.0f - b.getMaxY() >= float(icon.top + icon.height);
            EXPECT_TRUE(apart) << "the icon ad lies over level " << level;
        }
    }
}
