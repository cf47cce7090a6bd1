// The game drawn with the house ads over it, as a desktop player with --ads sees it: the
// banner fills the strip the screens squeeze themselves below, the exit pop-up trades it for
// the rectangle banner, and the more-games page opens over everything. Each frame is kept as
// a PNG in the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/JavaBridge.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/render/Gles2Renderer.h"
#include "house/HouseAdArt.h"
#include "house/HouseAdOverlay.h"
#include "tools/sim/SimSession.h"

namespace {

using house::HouseAdOverlay;
using house::HouseAds;
using house::Rect;

constexpr int kWidth = 768, kHeight = 1024;

// The brightest channel's mean over a rectangle: 0 where nothing is drawn.
double brightness(const engine::Image& frame, const Rect& rect) {
    double sum = 0;
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        for (int x = rect.left; x < rect.left + rect.width; ++x) {
            const std::uint8_t* p = &frame.rgba[(std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 4];
            sum += std::max({p[0], p[1], p[2]});
        }
    return sum / (double(rect.width) * rect.height);
}

class HouseAdsOverTheGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = render_test::makeRenderer();
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        overlay_.reset();
        session_.reset();
        renderer_.reset();
    }

    void start(const char* screen, HouseAds::Mode mode) {
        SimOptions options;
        options.assets = QUILMORE_ASSET_DIR;
        options.startClass = screen;
        session_ = std::make_unique<SimSession>(options);
        auto ads = std::make_unique<HouseAds>(mode);
        ads_ = ads.get();
        engine::JavaBridge::setBackend(std::move(ads));
        overlay_ = std::make_unique<HouseAdOverlay>(*ads_);
        std::string error;
        ASSERT_TRUE(session_->start(&error)) << error;
        engine::Runtime::get().setRenderer(renderer_.get());
    }

    // The frame a player sees now, kept under the name.
    engine::Image shown(const std::string& name) {
        engine::Runtime::get().drawFrame();
        overlay_->draw(*renderer_, engine::Size(kWidth, kHeight));
        engine::Image frame = renderer_->readPixels();
        std::filesystem::create_directories(QUILMORE_SCREENSHOTS);
        EXPECT_TRUE(engine::writePng(std::string(QUILMORE_SCREENSHOTS) + "/house-ads-" + name + ".png", frame));
        return frame;
    }

    // Declared first, so the session (whose end frees every picture) goes before it.
    std::unique_ptr<engine::Gles2Renderer> renderer_;
    std::unique_ptr<SimSession> session_;
    HouseAds* ads_ = nullptr;
    std::unique_ptr<HouseAdOverlay> overlay_;
};

}  // namespace

TEST_F(HouseAdsOverTheGameTest, TheBannerFillsTheStripTheMenuLeavesAndThePageOpensOverIt) {
    start("MainScene", HouseAds::Mode::Shown);
    session_->wait(2.0);
    const engine::Image menu = shown("main-menu");
    const Rect banner = ads_->layout(kWidth, kHeight)[0].rect;
    const int strip = house::kBannerStripHeight;
    EXPECT_GT(brightness(menu, banner), 60) << "the banner's picture";
    EXPECT_LT(brightness(menu, Rect{0, 0, banner.left, strip}), 2) << "beside the banner the game has left room";
    EXPECT_GT(brightness(menu, Rect{0, strip, kWidth, 4}), 60) << "the menu starts right below the strip";
    ASSERT_TRUE(ads_->isIconShown());
    EXPECT_GT(brightness(menu, ads_->getIcon()), 60);

    ASSERT_TRUE(session_->tapNode("moreGamesButton"));
    const engine::Image page = shown("more-games");
    EXPECT_GT(brightness(page, Rect{0, 0, kWidth, strip}), 60) << "the page covers the banner strip too";
}

TEST_F(HouseAdsOverTheGameTest, TheExitPopUpShowsTheRectangleBannerInsteadOfTheTopOne) {
    start("SimpleLevel", HouseAds::Mode::Shown);
    session_->wait(1.0);
    session_->back();
    session_->frame();
    const engine::Image popUp = shown("exit-pop-up");
    ASSERT_TRUE(ads_->isRectangleShown());
    const auto placed = ads_->layout(kWidth, kHeight);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_GT(brightness(popUp, placed[0].rect), 100) << "the rectangle banner's light panel";
}

// Without ads the menu keeps the whole frame, and "More Games" still opens our own page over
// it, which its close button closes.
TEST_F(HouseAdsOverTheGameTest, WithoutAdsTheMenuFillsTheWholeFrameAndMoreGamesOpensThePage) {
    start("MainScene", HouseAds::Mode::NoAdLoaded);
    session_->wait(2.0);
    const engine::Image menu = shown("main-menu-no-ads");
    EXPECT_GT(brightness(menu, Rect{0, 0, kWidth, house::kBannerStripHeight}), 60);

    ASSERT_TRUE(session_->tapNode("moreGamesButton"));
    ASSERT_TRUE(ads_->isMoreGamesOpen());
    const auto placed = ads_->layout(kWidth, kHeight);
    ASSERT_EQ(placed.size(), 1u);
    const Rect close = ads_->closeButton(kWidth, kHeight);
    const engine::Image page = shown("more-games-no-ads");
    EXPECT_GT(brightness(page, close), 100) << "the page's close button is drawn";
    EXPECT_TRUE(ads_->press(close.left + close.width / 2, close.top + close.height / 2, kWidth, kHeight));
    EXPECT_FALSE(ads_->isMoreGamesOpen());
}
