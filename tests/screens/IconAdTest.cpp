// The framed icon ad of the menus and the loading screen: when it shows, and where.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "screens/IconAd.h"
#include "tests/support/Session.h"
#include "tests/support/Trace.h"

namespace {
struct PlacementCase {
    int designY;
    int banner;
    float deviceHeight;
    float expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << "y " << c.designY << ", banner " << c.banner << ", device height " << c.deviceHeight;
}

class IconAdPlacement : public testing::TestWithParam<PlacementCase> {};
}  // namespace

// Catches a banner share computed in integers, a division by an unknown device height
// (0 gives inf or NaN), and a banner taller than the device pushing the icon below the screen.
TEST_P(IconAdPlacement, LowersTheIconByTheBannersShare) {
    const PlacementCase c = GetParam();
    const float y = iconAdY(c.designY, c.banner, c.deviceHeight, 1.0f);
    EXPECT_TRUE(std::isfinite(y));
    EXPECT_FLOAT_EQ(y, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IconAdPlacement,
    testing::Values(PlacementCase{120, 50, 1200.0f, 115.0f}, PlacementCase{105, 50, 1050.0f, 100.0f},
                    PlacementCase{100, 50, 1200.0f, 100.0f - 5000.0f / 1200.0f}, PlacementCase{94, 25, 2000.0f, 92.825f},
                    PlacementCase{120, 50, 0.0f, 120.0f}, PlacementCase{120, 1200, 1200.0f, 0.0f},
                    PlacementCase{120, 5000, 1200.0f, 0.0f},
                    PlacementCase{120, std::numeric_limits<int>::max(), 1200.0f, 0.0f},
                    PlacementCase{120, -50, 1200.0f, 120.0f}));

namespace {
struct ScreenCase {
    const char* screen;
    float frameHeight;
    engine::Vec2 frameAt;  // where "Frame.png" goes
    float iconX;
    float iconY;  // the icon centre's design y with a banner of 50
    int chapter = 0;  // chapterManage, for level select
};

class IconAdOnScreen : public testing::TestWithParam<ScreenCase> {};

std::unique_ptr<SimSession> startWithIconAd(const char* screen, const char* loaded, const char* banner,
                                            const engine::Size& frame, int chapter = 0) {
    SessionSetup setup;
    setup.startClass = screen;
    setup.sets = {{"chapterManage", std::to_string(chapter)}};
    setup.java = {{"isIconLoaded", loaded}, {"bannerHeight", banner}};
    setup.frame = frame;
    return startSession(setup);
}

// What the ad bridge hands to Java for an icon centred at (x, y), 100 x 100, on a device frame
// of 768 x frameHeight pixels showing the 768 x 1024 design area.
std::vector<int> iconArgs(float x, float y, float frameHeight) {
    const double scaleY = frameHeight / 1024.0;
    const double left = 384.0 + (x - 50.0 - 384.0);
    const double top = frameHeight / 2.0 - (y + 50.0 - 512.0) * scaleY;
    return {int(left), int(top), 100, int(100.0 * scaleY)};
}
}  // namespace

// Catches a screen that shows the icon without checking the banner, a frame at the wrong place
// or z-order, and an icon that ignores the banner's share of the device height.
TEST_P(IconAdOnScreen, ShowsTheFramedIconOnlyAboveATwentyPixelBanner) {
    const ScreenCase c = GetParam();
    const engine::Size frame(768.0f, c.frameHeight);
    auto shown = startWithIconAd(c.screen, "YES", "50", frame, c.chapter);
    const engine::Node* iconFrame = shown->findNode("iconFrame");
    ASSERT_NE(iconFrame, nullptr);
    EXPECT_EQ(iconFrame->getPosition(), c.frameAt);
    EXPECT_EQ(iconFrame->getLocalZOrder(), 100);
    const auto icons = javaCalls(*shown, "showIconAd");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons.front(), iconArgs(c.iconX, c.iconY, c.frameHeight));

    for (const auto& [loaded, banner] : {std::pair{"YES", "20"}, std::pair{"NO", "50"}, std::pair{"yes", "50"}}) {
        auto hidden = startWithIconAd(c.screen, loaded, banner, frame, c.chapter);
        EXPECT_EQ(hidden->findNode("iconFrame"), nullptr) << loaded << " " << banner;
        EXPECT_TRUE(javaCalls(*hidden, "showIconAd").empty()) << loaded << " " << banner;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, IconAdOnScreen,
    testing::Values(ScreenCase{"MainScene", 1200.0f, {205, 110}, 205, 115},
                    ScreenCase{"ChapterScene", 1200.0f, {145, 90}, 145, 100.0f - 5000.0f / 1200.0f},
                    ScreenCase{"Chaptel1LevelScene", 1200.0f, {657, 84}, 657, 94.0f - 4700.0f / 1200.0f},
                    ScreenCase{"Chaptel1LevelScene", 1200.0f, {657, 84}, 657, 94.0f - 4700.0f / 1200.0f, 1},
                    ScreenCase{"Chaptel1LevelScene", 1200.0f, {657, 84}, 657, 94.0f - 4700.0f / 1200.0f, 2},
                    // Chapter 3's fourth row reaches the bottom right: the icon goes to the top.
                    ScreenCase{"Chaptel1LevelScene", 1200.0f, {384, 920}, 384, 930.0f - 46500.0f / 1200.0f, 3},
                    ScreenCase{"loading_screen", 1050.0f, {105, 95}, 105, 100}),
    [](const testing::TestParamInfo<ScreenCase>& p) {
        return std::string(p.param.screen) + (p.param.chapter ? "_chapter" + std::to_string(p.param.chapter) : "");
    });
