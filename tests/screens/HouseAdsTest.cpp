// The game on the built-in Java side: with house ads its screens make room for the banner,
// place the icon ad, swap in the rectangle banner and open the more-games page; without them
// nothing changes.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/JavaBridge.h"
#include "engine/Node.h"
#include "house/HouseAds.h"
#include "inspect/SimSession.h"

namespace {

using house::HouseAds;

struct HouseAdsSession {
    std::unique_ptr<SimSession> session;
    HouseAds* ads = nullptr;
};

// A session whose Java side is the house ads from the first screen on.
HouseAdsSession startWithHouseAds(const char* screen, HouseAds::Mode mode) {
    SimOptions options;
    options.assets = QUILMORE_ASSET_DIR;
    options.startClass = screen;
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

TEST(HouseAdsInTheGame, WithNoAdLoadedTheScreensKeepTheirWholeHeight) {
    auto run = startWithHouseAds("MainScene", HouseAds::Mode::NoAdLoaded);
    run.session->wait(2.0);
    const engine::Node* menu = run.session->findNode("MainScene");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getScaleY(), 1.0f);
    EXPECT_TRUE(run.session->tapNode("moreGamesButton"));
    EXPECT_TRUE(run.ads->layout(768, 1024).empty());
}
