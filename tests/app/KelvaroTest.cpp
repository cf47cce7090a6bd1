// The ad bridge: which Java method each operation calls, how answers are read, and the icon
// rectangle sent in screen pixels.
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "kit/Kelvaro.h"
#include "tests/app/ShellFixture.h"

namespace {

struct Operation {
    const char* name;
    std::function<void()> call;
    const char* method;
    const char* signature;
    std::vector<int> args;
};

const char* const kQuery = "()Ljava/lang/String;";

std::vector<Operation> everyOperation() {
    return {
        {"ShowAlertAD", [] { Kelvaro::ShowAlertAD(); }, "ShowAlertAD", "()V", {}},
        {"isAlertADLoaded", [] { Kelvaro::isAlertADLoaded(); }, "isAlertLoaded", kQuery, {}},
        {"ShowIconAD", [] { Kelvaro::ShowIconAD(); }, "IconAdShow", "()V", {}},
        {"isIconADLoaded", [] { Kelvaro::isIconADLoaded(); }, "isIconLoaded", kQuery, {}},
        {"getBannerHeight", [] { Kelvaro::getBannerHeight(); }, "bannerHeight", kQuery, {}},
        {"showMoreApps", [] { Kelvaro::showMoreApps(); }, "moreApps", "()V", {}},
        {"showInterstitialAds", [] { Kelvaro::showInterstitialAds(); }, "interstitialAd", "()V", {}},
        {"showBannerAdsTop", [] { Kelvaro::showBannerAdsTop(); }, "bannerAdTop", "()V", {}},
        {"showBannerAdsBottom", [] { Kelvaro::showBannerAdsBottom(); }, "bannerAdBottom", "()V", {}},
        {"hideBannerAds", [] { Kelvaro::hideBannerAds(); }, "hideBanner", "()V", {}},
        {"showRectangleBanner", [] { Kelvaro::showRectangleBanner(Kelvaro::rectangleBannerPostion(1)); },
         "showRectangleBanner", "(I)V", {1}},
        {"hideRectangleBanner", [] { Kelvaro::hideRectangleBanner(); }, "rectangleBannerHide", "()V", {}},
    };
}

// Installs a view of the given device frame with the game's design resolution.
void useView(float frameWidth, float frameHeight) {
    engine::View::setDefaultFrameSize(engine::Size(frameWidth, frameHeight));
    engine::View* view = engine::View::create("test");
    engine::Runtime::get().setView(view);
    view->setDesignResolutionSize(768.0f, 1024.0f, engine::FitPolicy::ExactFit);
}

}  // namespace

using KelvaroTest = ShellTest;

// Catches a misspelt Java method name, a wrong signature or wrong arguments for any operation.
TEST_F(KelvaroTest, EachOperationCallsItsJavaMethodOnce) {
    for (const Operation& operation : everyOperation()) {
        calls_.clear();
        operation.call();
        const auto javaCalls = calls("java");
        ASSERT_EQ(javaCalls.size(), 1u) << operation.name;
        EXPECT_EQ(javaCalls[0]["method"], operation.method) << operation.name;
        EXPECT_EQ(javaCalls[0]["sig"], operation.signature) << operation.name;
        EXPECT_EQ(javaCalls[0]["args"], nlohmann::ordered_json(operation.args)) << operation.name;
    }
}

// Catches an operation that calls a method whose lookup failed, or a query that answers
// something other than false or 0 without a method.
TEST_F(KelvaroTest, FailedLookupsCallNothing) {
    for (const Operation& operation : everyOperation()) {
        java_->setMissing(operation.method);
    }
    java_->setMissing("showIconAd");
    java_->setAnswer("isIconLoaded", "YES");
    java_->setMissing("isIconLoaded");
    java_->setAnswer("bannerHeight", "50");
    java_->setMissing("bannerHeight");

    for (const Operation& operation : everyOperation()) {
        operation.call();
    }
    Kelvaro::showIconAd(205, 115, 100, 100);
    Kelvaro::hideIconAd();
    EXPECT_FALSE(Kelvaro::isIconADLoaded());
    EXPECT_EQ(Kelvaro::getBannerHeight(), 0);

    EXPECT_TRUE(calls("java").empty());
    EXPECT_EQ(calls("java-missing").size(), everyOperation().size() + 4);
}

// Catches a loaded test that is case-blind, trims, or matches a prefix.
TEST_F(KelvaroTest, OnlyExactYesMeansLoaded) {
    const std::pair<const char*, bool> answers[] = {
        {"YES", true}, {"yes", false}, {"Yes", false}, {"", false}, {"YES ", false}, {" YES", false},
        {"YESS", false}, {"NO", false},
    };
    for (const auto& [answer, loaded] : answers) {
        java_->setAnswer("isAlertLoaded", answer);
        java_->setAnswer("isIconLoaded", answer);
        EXPECT_EQ(Kelvaro::isAlertADLoaded(), loaded) << '"' << answer << '"';
        EXPECT_EQ(Kelvaro::isIconADLoaded(), loaded) << '"' << answer << '"';
    }
}

// Catches a banner height read other than the way a stream reads an int, including overflow
// (which must clamp, not wrap or trip the sanitizer).
TEST_F(KelvaroTest, BannerHeightIsReadLikeAStreamInt) {
    const std::pair<const char*, int> answers[] = {
        {"48", 48}, {"  48", 48}, {"\t\n48", 48}, {"48.7", 48}, {"50px", 50}, {"-5", -5}, {"+7", 7},
        {"abc", 0}, {"", 0}, {"-", 0}, {"- 5", 0}, {"x48", 0}, {"0", 0},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999", INT_MIN},
        {"123456789012345678901234567890", INT_MAX},
    };
    for (const auto& [answer, height] : answers) {
        java_->setAnswer("bannerHeight", answer);
        EXPECT_EQ(Kelvaro::getBannerHeight(), height) << '"' << answer << '"';
    }
}

// Catches an icon rectangle that rounds instead of truncating, uses the wrong corner, or
// ignores the view's scale.
TEST_F(KelvaroTest, IconRectangleIsSentInScreenPixels) {
    struct Case {
        float frameWidth, frameHeight;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    const Case cases[] = {
        {768, 1024, {155, 859, 100, 100}, {0, 1024, 0, 0}},
        {1152, 1536, {232, 1288, 150, 150}, {0, 1536, 0, 0}},
    };
    for (const Case& c : cases) {
        useView(c.frameWidth, c.frameHeight);
        calls_.clear();
        Kelvaro::showIconAd(205, 115, 100, 100);
        Kelvaro::hideIconAd();
        const auto sent = calls("java");
        ASSERT_EQ(sent.size(), 2u);
        for (const auto& call : sent) {
            EXPECT_EQ(call["method"], "showIconAd");
            EXPECT_EQ(call["sig"], "(IIII)V");
        }
        EXPECT_EQ(sent[0]["args"], nlohmann::ordered_json(c.shown)) << c.frameWidth;
        EXPECT_EQ(sent[1]["args"], nlohmann::ordered_json(c.hidden)) << c.frameWidth;
    }
}

// Catches an unchecked float-to-int conversion: values out of the int range or not a number
// must clamp (NaN to 0) instead of being undefined behaviour.
TEST_F(KelvaroTest, IconRectangleClampsValuesOutsideTheIntRange) {
    useView(768, 1024);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Kelvaro::showIconAd(1e20f, -1e20f, 1e20f, -1e20f);
    Kelvaro::showIconAd(nan, nan, nan, nan);
    Kelvaro::showIconAd(inf, -inf, inf, inf);
    const auto sent = calls("java");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["args"][2], INT_MAX);
    EXPECT_EQ(sent[0]["args"][3], INT_MIN);
    EXPECT_EQ(sent[1]["args"], nlohmann::ordered_json({0, 0, 0, 0}));
    EXPECT_EQ(sent[2]["args"][2], INT_MAX);
}
