// The built-in Java side with our house ads: which methods it has, what each call shows,
// where that goes on a frame, and which touches and keys it takes from the game.
#include <gtest/gtest.h>


#include "house/HouseAdArt.h"
#include "house/HouseAds.h"
#include "kit/KelvaroMethods.h"

namespace {

using house::HouseAds;
using house::Rect;
using house::Surface;

constexpr const char* kClass = kelvaro::kJavaClass;
constexpr const char* kQuery = "()Ljava/lang/String;";

// The signature follows from the number of arguments: none gives ()V, one (I)V, and any other
// count the four-int form, so pass 0, 1 or 4. A failed lookup ends only this helper, and the test
// goes on after it.
void call(HouseAds& ads, const char* method, std::vector<int> args = {}) {
    const char* signature = args.empty() ? "()V" : args.size() == 1 ? "(I)V" : "(IIII)V";
    ASSERT_TRUE(ads.hasStaticMethod(kClass, method, signature)) << method;
    ads.callVoid(kClass, method, signature, std::vector<engine::JavaArg>(args.begin(), args.end()));
}

// Expects rather than asserts, because a gtest ASSERT cannot be used in a function that returns a
// value. A missing answer becomes "<null>", which keeps it apart from an empty one.
std::string ask(HouseAds& ads, const char* method) {
    EXPECT_TRUE(ads.hasStaticMethod(kClass, method, kQuery)) << method;
    return ads.callString(kClass, method, kQuery, {}).value_or("<null>");
}

// Shared edges count as inside, so a picture that exactly fills its area passes.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// The middle of r as the left and top of a 1 by 1 rectangle; callers pass those two on as a touch
// point.
Rect centreOf(const Rect& r) { return Rect{r.left + r.width / 2, r.top + r.height / 2, 1, 1}; }

}  // namespace

// A misspelt name or signature would make the game's lookup fail and its ads silently vanish.
TEST(HouseAds, HasEveryMethodOfTheJavaClassWithItsSignatureAndNoOther) {
    HouseAds ads(HouseAds::Mode::Shown);
    // The same table is compared with the compiled Java class in the JavaClass test, so both sides
    // are held to one list.
    for (const auto& [method, signature] : kelvaro::kMethods) {
        EXPECT_TRUE(ads.hasStaticMethod(kClass, method, signature)) << method;
        EXPECT_FALSE(ads.hasStaticMethod("com/kelvaro/sdk/Other", method, signature)) << method;
    }
    // Three near misses: a real name with the wrong return type, a real name with two ints instead
    // of four, and a name Java does not have, since the game hides its icon through showIconAd
    // with a zero size.
    EXPECT_FALSE(ads.hasStaticMethod(kClass, "bannerHeight", "()V"));
    EXPECT_FALSE(ads.hasStaticMethod(kClass, "showIconAd", "(II)V"));
    EXPECT_FALSE(ads.hasStaticMethod(kClass, "hideIconAd", "()V"));
}

// A player without ads: the game asks for everything and no ad is ever shown, but "More
// Games" opens our more-games page, which closes on its button and on the back key.
TEST(HouseAds, WithNoAdLoadedNoAdShowsButTheMoreGamesPageOpens) {
    HouseAds ads(HouseAds::Mode::NoAdLoaded);
    int changes = 0;
    ads.setChangeListener([&changes] { ++changes; });
    call(ads, "bannerAdTop");
    call(ads, "showRectangleBanner", {1});
    call(ads, "showIconAd", {10, 10, 100, 100});
    EXPECT_EQ(ask(ads, "bannerHeight"), "0");
    EXPECT_EQ(ask(ads, "isIconLoaded"), "NO");
    EXPECT_EQ(ask(ads, "isAlertLoaded"), "NO");
    EXPECT_TRUE(ads.layout(768, 1024).empty());
    EXPECT_FALSE(ads.press(384, 25, 768, 1024)) << "every touch goes to the game";
    EXPECT_FALSE(ads.back());
    // A request that shows nothing must not notify the listener either.
    EXPECT_EQ(changes, 0);

    call(ads, "moreApps");
    ASSERT_TRUE(ads.isMoreGamesOpen());
    const auto placed = ads.layout(768, 1024);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].surface, Surface::MoreGames);
    EXPECT_TRUE(ads.press(384, 500, 768, 1024)) << "the open page takes every touch";
    EXPECT_TRUE(ads.isMoreGamesOpen());
    const Rect close = ads.closeButton(768, 1024);
    EXPECT_TRUE(ads.press(close.left + close.width / 2, close.top + close.height / 2, 768, 1024));
    EXPECT_FALSE(ads.isMoreGamesOpen());
    call(ads, "moreApps");
    EXPECT_TRUE(ads.back());
    EXPECT_FALSE(ads.isMoreGamesOpen());
    // Open, close on the button, open again, close on the back key. The touch in the middle of the
    // page changed nothing and is not counted.
    EXPECT_EQ(changes, 4);
}

// Catches a call that leaves its ad as it was. One object carries its state through all the steps,
// so their order matters.
TEST(HouseAds, EachCallShowsOrRemovesItsAdAndTheBannerAnswersItsHeight) {
    HouseAds ads(HouseAds::Mode::Shown);
    EXPECT_EQ(ask(ads, "bannerHeight"), "0") << "no banner until one is asked for";
    EXPECT_EQ(ask(ads, "isIconLoaded"), "YES");
    EXPECT_EQ(ask(ads, "isAlertLoaded"), "NO");

    call(ads, "bannerAdTop");
    EXPECT_EQ(ads.getBanner(), HouseAds::BannerPlace::Top);
    EXPECT_EQ(ask(ads, "bannerHeight"), "50");
    // Asked for without hiding the top banner first: the new place replaces the old one.
    call(ads, "bannerAdBottom");
    EXPECT_EQ(ads.getBanner(), HouseAds::BannerPlace::Bottom);
    EXPECT_EQ(ask(ads, "bannerHeight"), "50");
    call(ads, "hideBanner");
    EXPECT_EQ(ask(ads, "bannerHeight"), "0");

    // Positions 0 to 2 are kept and all others fall back to 1, so 7 and -1 both give 1. The
    // rectangle stays up between rounds, so later calls also move one that is already showing.
    for (int position : {0, 1, 2, 7, -1}) {
        call(ads, "showRectangleBanner", {position});
        EXPECT_TRUE(ads.isRectangleShown());
        EXPECT_EQ(ads.getRectanglePosition(), position >= 0 && position <= 2 ? position : 1) << position;
    }
    call(ads, "rectangleBannerHide");
    EXPECT_FALSE(ads.isRectangleShown());

    // What the game sends for an icon centred at 205, 115 on a 768 by 1024 view: left is 205 - 50
    // = 155, and top, counted from the upper edge, is 1024 - 115 - 50 = 859.
    call(ads, "showIconAd", {155, 859, 100, 100});
    EXPECT_EQ(ads.getIcon(), (Rect{155, 859, 100, 100}));
    call(ads, "showIconAd", {-229, 1100, 0, 0});
    EXPECT_FALSE(ads.isIconShown()) << "a zero size removes the icon";
    call(ads, "showIconAd", {0, 0, 100, -5});
    EXPECT_FALSE(ads.isIconShown());

    // Banner, rectangle and icon are all gone by now, so anything in the layout could only come
    // from these three calls.
    call(ads, "interstitialAd");
    call(ads, "ShowAlertAD");
    call(ads, "IconAdShow");
    EXPECT_TRUE(ads.layout(768, 1024).empty()) << "no interstitial, alert or icon of its own is ever ready";
    call(ads, "moreApps");
    EXPECT_TRUE(ads.isMoreGamesOpen());
}

// Each surface lies on the frame, the banner inside its strip, the page over everything.
TEST(HouseAds, LaysEveryAdOutOnTheFrameInDrawingOrder) {
    for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{1080, 1920}, std::pair{1024, 768}, std::pair{300, 400}}) {
        HouseAds ads(HouseAds::Mode::Shown);
        call(ads, "bannerAdTop");
        call(ads, "showRectangleBanner", {1});
        call(ads, "showIconAd", {100, 200, 120, 110});
        call(ads, "moreApps");
        const auto shown = ads.layout(w, h);
        // Must stop the test on failure, as the checks below index all four entries.
        ASSERT_EQ(shown.size(), 4u);
        const Rect frame{0, 0, w, h};
        EXPECT_EQ(shown[0].surface, Surface::Banner);
        EXPECT_STREQ(shown[0].picture, house::kBannerPicture);
        EXPECT_TRUE(inside(shown[0].rect, Rect{0, 0, w, house::kBannerStripHeight})) << w << "x" << h;
        // Twice the left margin plus the width gives the frame width: 64 * 2 + 640 = 768. An odd
        // remainder cannot be split evenly, hence the tolerance of 1.
        EXPECT_NEAR(shown[0].rect.left * 2 + shown[0].rect.width, w, 1) << "centred";
        // The tolerance covers whole-pixel sizes on small frames: at 300 wide the height would be
        // 23.4, and 300 / 23 is 13.04, which is 0.24 off.
        EXPECT_NEAR(double(shown[0].rect.width) / shown[0].rect.height, 12.8, 0.3) << "at its own proportions";
        EXPECT_EQ(shown[1].surface, Surface::Rectangle);
        EXPECT_TRUE(inside(shown[1].rect, frame));
        EXPECT_GE(shown[1].rect.top, house::kBannerStripHeight) << "clear of a top banner";
        EXPECT_NEAR(double(shown[1].rect.width) / shown[1].rect.height, 1.2, 0.02);
        EXPECT_EQ(shown[2].surface, Surface::Icon);
        // Passed through unscaled; it ends at 220 by 310, so it fits even the 300 by 400 frame.
        EXPECT_EQ(shown[2].rect, (Rect{100, 200, 120, 110})) << "where the game put it";
        EXPECT_EQ(shown[3].surface, Surface::MoreGames);
        EXPECT_TRUE(inside(shown[3].rect, frame));
        // Keeping its proportions, the page may touch only one pair of frame edges, so either side
        // is accepted.
        EXPECT_TRUE(shown[3].rect.width == w || shown[3].rect.height == h) << "as large as the frame allows";
        EXPECT_TRUE(inside(ads.closeButton(w, h), shown[3].rect));
    }
    HouseAds bottom(HouseAds::Mode::Shown);
    call(bottom, "bannerAdBottom");
    EXPECT_EQ(bottom.layout(768, 1024)[0].rect.top + bottom.layout(768, 1024)[0].rect.height, 1024);
}

TEST(HouseAds, TheOpenPageTakesEveryTouchAndClosesOnItsButtonOrTheBackKey) {
    HouseAds ads(HouseAds::Mode::Shown);
    int changes = 0;
    ads.setChangeListener([&changes] { ++changes; });
    call(ads, "bannerAdTop");
    call(ads, "showIconAd", {100, 600, 100, 100});
    EXPECT_EQ(changes, 2);
    call(ads, "bannerAdTop");
    EXPECT_EQ(changes, 2) << "a call that changes nothing tells nobody";

    EXPECT_FALSE(ads.press(384, 500, 768, 1024)) << "a touch beside the ads is the game's";
    EXPECT_FALSE(ads.back()) << "and so is the back key while the page is closed";
    // The middle of the frame's width and of the 50 pixels the banner reports as its height.
    EXPECT_TRUE(ads.press(384, 25, 768, 1024)) << "a touch on the banner opens our page";
    EXPECT_TRUE(ads.isMoreGamesOpen());
    EXPECT_TRUE(ads.press(384, 500, 768, 1024)) << "the page takes every touch";
    EXPECT_TRUE(ads.isMoreGamesOpen());
    const Rect close = centreOf(ads.closeButton(768, 1024));
    EXPECT_TRUE(ads.press(close.left, close.top, 768, 1024));
    EXPECT_FALSE(ads.isMoreGamesOpen());

    // The icon covers 100 to 200 across and 600 to 700 down, so this is its middle. It also shows
    // that closing the page left the icon in place.
    EXPECT_TRUE(ads.press(150, 650, 768, 1024)) << "a touch on the icon opens the page too";
    EXPECT_TRUE(ads.back());
    EXPECT_FALSE(ads.isMoreGamesOpen());
    // Two ads shown, then the page opened and closed twice; the repeated banner call and the touch
    // on the open page add nothing.
    EXPECT_EQ(changes, 6);

    // On a tall frame the page is letterboxed and its close button moves with it.
    call(ads, "moreApps");
    // The button's place depends on the frame size, so the press below must be given the same 1080
    // by 1920.
    const Rect tall = centreOf(ads.closeButton(1080, 1920));
    EXPECT_GT(tall.top, 200);
    EXPECT_TRUE(ads.press(tall.left, tall.top, 1080, 1920));
    EXPECT_FALSE(ads.isMoreGamesOpen());
}
