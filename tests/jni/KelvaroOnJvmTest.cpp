// The game's ad bridge on a real VM: each operation of Kelvaro reaches its Java method with the
// exact descriptor and arguments, and each answer is read as the game reads it.
#include <climits>
#include <functional>
#include <optional>

#include "app/QuilmoreApp.h"
#include "engine/Node.h"
#include "kit/Kelvaro.h"
#include "tests/jni/JniFixture.h"

namespace {

struct Operation {
    const char* name;
    std::function<void()> call;
    const char* arrived;  // the line the Java side writes
};

// Every operation, run on a view of 1152 × 1536 pixels (scale 1.5) for the icon rectangle.
const std::vector<Operation>& everyOperation() {
    static const std::vector<Operation> operations = {
        {"ShowAlertAD", [] { Kelvaro::ShowAlertAD(); }, "ShowAlertAD()V"},
        {"isAlertADLoaded", [] { Kelvaro::isAlertADLoaded(); }, "isAlertLoaded()Ljava/lang/String;"},
        {"ShowIconAD", [] { Kelvaro::ShowIconAD(); }, "IconAdShow()V"},
        {"isIconADLoaded", [] { Kelvaro::isIconADLoaded(); }, "isIconLoaded()Ljava/lang/String;"},
        {"getBannerHeight", [] { Kelvaro::getBannerHeight(); }, "bannerHeight()Ljava/lang/String;"},
        {"showMoreApps", [] { Kelvaro::showMoreApps(); }, "moreApps()V"},
        {"showInterstitialAds", [] { Kelvaro::showInterstitialAds(); }, "interstitialAd()V"},
        {"showBannerAdsTop", [] { Kelvaro::showBannerAdsTop(); }, "bannerAdTop()V"},
        {"showBannerAdsBottom", [] { Kelvaro::showBannerAdsBottom(); }, "bannerAdBottom()V"},
        {"hideBannerAds", [] { Kelvaro::hideBannerAds(); }, "hideBanner()V"},
        {"showRectangleBanner", [] { Kelvaro::showRectangleBanner(Kelvaro::Center); }, "showRectangleBanner(I)V 1"},
        {"hideRectangleBanner", [] { Kelvaro::hideRectangleBanner(); }, "rectangleBannerHide()V"},
        {"showIconAd", [] { Kelvaro::showIconAd(205, 115, 100, 100); }, "showIconAd(IIII)V 232 1288 150 150"},
        {"hideIconAd", [] { Kelvaro::hideIconAd(); }, "showIconAd(IIII)V 0 1536 0 0"},
    };
    return operations;
}

}  // namespace

using KelvaroOnJvmTest = JniTest;

// Catches a misspelt method, a signature that finds another overload or none, and arguments lost or
// reordered on their way through JNI.
TEST_F(KelvaroOnJvmTest, EachOperationReachesItsJavaMethodOnce) {
    useView(1152, 1536);
    for (const Operation& operation : everyOperation()) {
        operation.call();
        EXPECT_EQ(jni_test::takeCalls(), std::vector<std::string>{operation.arrived}) << operation.name;
    }
    EXPECT_TRUE(jniLogs_.empty());
}

// Catches a loaded test that is not exactly "YES" once the answer has crossed JNI, and a Java null
// that is not read as no answer.
TEST_F(KelvaroOnJvmTest, OnlyExactYesMeansLoaded) {
    const std::pair<std::optional<std::u16string>, bool> answers[] = {
        {u"YES", true}, {std::nullopt, false}, {u"", false},      {u"yes", false},
        {u"YES ", false}, {u"Y\u00c9S", false}, {u"\uff39\uff25\uff33", false},
    };
    for (const auto& [answer, loaded] : answers) {
        jni_test::setAnswer("isAlertLoaded", answer);
        jni_test::setAnswer("isIconLoaded", answer);
        EXPECT_EQ(Kelvaro::isAlertADLoaded(), loaded) << testing::PrintToString(answer.has_value());
        EXPECT_EQ(Kelvaro::isIconADLoaded(), loaded) << testing::PrintToString(answer.has_value());
    }
}

// Catches a banner height that is not read like a stream int once it has crossed JNI, including a
// null answer and digits that are not ASCII.
TEST_F(KelvaroOnJvmTest, BannerHeightIsReadAsTheGameReadsIt) {
    const std::pair<std::optional<std::u16string>, int> answers[] = {
        {u"50", 50},         {u"  48", 48}, {u"48.7", 48},        {u"-5", -5},
        {u"99999999999", INT_MAX}, {u"abc", 0}, {std::nullopt, 0}, {u"\u0664\u0668", 0},
        {u"48 px \u2713", 48},
    };
    for (const auto& [answer, height] : answers) {
        jni_test::setAnswer("bannerHeight", answer);
        EXPECT_EQ(Kelvaro::getBannerHeight(), height) << height;
    }
}

// Catches a banner height that does not reach the layer: 100 pixels of a 2000-pixel surface
// squeeze a screen's layer to 0.95.
TEST_F(KelvaroOnJvmTest, BannerHeightSqueezesTheLayerUnderIt) {
    Device_Resosultion_Height = 2000.0f;
    jni_test::setAnswer("bannerHeight", u"100");
    engine::Layer* layer = engine::Layer::create();
    layer->retain();
    QuilmoreApp::GetBannerHeight(layer);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.95f);
    layer->release();
}

// Catches a Java exception left pending (the VM would abort on the next call), a failure that
// reaches the game as an answer, or one logged at every call instead of once per method.
TEST_F(KelvaroOnJvmTest, AThrowingJavaSideLeavesTheGameWithoutAds) {
    useView(768, 1024);
    jni_test::setAnswer("bannerHeight", u"50");
    jni_test::setAnswer("isIconLoaded", u"YES");
    for (const char* method : {"bannerHeight", "isIconLoaded", "showIconAd", "moreApps"}) {
        jni_test::setFailing(method);
    }
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Kelvaro::getBannerHeight(), 0);
        EXPECT_FALSE(Kelvaro::isIconADLoaded());
        Kelvaro::showIconAd(205, 115, 100, 100);
        Kelvaro::showMoreApps();
        Kelvaro::showBannerAdsTop();
    }
    const auto calls = jni_test::takeCalls();
    ASSERT_EQ(calls.size(), 15u);
    EXPECT_EQ(calls[2], "showIconAd(IIII)V 155 859 100 100");
    EXPECT_EQ(calls[4], "bannerAdTop()V");
    ASSERT_EQ(jniLogs_.size(), 4u);
    EXPECT_NE(jniLogs_[0].find("bannerHeight()Ljava/lang/String;: java.lang.IllegalStateException: asked to fail"),
              std::string::npos)
        << jniLogs_[0];
}
