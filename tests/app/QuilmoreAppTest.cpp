// The application object: start-up, the start hook, background and foreground, and the
// banner fitting every screen shares, which it takes as its own statics from the kit.
#include "app/QuilmoreApp.h"

#include "engine/Actions.h"
#include "engine/platform/Headless.h"
#include "tests/app/ShellFixture.h"

namespace {

// Stands in for a screen, so the shell is tested without any screen's own set-up.
class TestScreen : public engine::Layer {
public:
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        auto* layer = new TestScreen();
        layer->init();
        layer->autorelease();
        layer->setName("TestScreen");
        scene->addChild(layer);
        return scene;
    }
};

engine::Layer* runningLayer() {
    return static_cast<engine::Layer*>(engine::Runtime::get().getRunningScene()->getChildren().front());
}

engine::Layer* freshLayer() {
    engine::Layer* layer = engine::Layer::create();
    layer->retain();
    return layer;
}

}  // namespace

class QuilmoreAppTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        QuilmoreApp::setFirstSceneFactory(&TestScreen::createScene);
    }
    void TearDown() override {
        QuilmoreApp::setFirstSceneFactory({});
        ShellTest::TearDown();
    }

    void launch(engine::HeadlessPlatform& platform) {
        quilmore_native_start(nullptr);
        platform.launch(*quilmoreApplication());
    }
};

// Catches a missing or wrong start-up step: view, surface size taken before the design
// resolution, exact fit, first scene and music.
TEST_F(QuilmoreAppTest, LaunchSetsUpViewSceneAndMusic) {
    engine::HeadlessPlatform platform(engine::Size(1080, 1920));
    launch(platform);

    const engine::Runtime& runtime = engine::Runtime::get();
    ASSERT_NE(runtime.getView(), nullptr);
    EXPECT_EQ(runtime.getView()->getFitPolicy(), engine::FitPolicy::ExactFit);
    EXPECT_EQ(runtime.getWinSize(), engine::Size(768, 1024));
    EXPECT_EQ(ResolutionSize, engine::Size(1080, 1920));
    EXPECT_EQ(Device_Resosultion_Height, 1920.0f);
    EXPECT_EQ(runningLayer()->getName(), "TestScreen");

    EXPECT_EQ(calls("music"), (std::vector<nlohmann::ordered_json>{
                                  {{"op", "play"}, {"file", "Raze-Vevedor.mp3"}, {"loop", true}, {"ev", "music"}},
                                  {{"op", "volume"}, {"value", 0.3}, {"ev", "music"}},
                              }));
    EXPECT_EQ(calls("effect"),
              (std::vector<nlohmann::ordered_json>{{{"op", "volume"}, {"value", 1.0}, {"ev", "effect"}}}));
}

// Catches a launch that makes a second view instead of using the one the platform made.
TEST_F(QuilmoreAppTest, LaunchReusesAnExistingView) {
    engine::View::setDefaultFrameSize(engine::Size(600, 800));
    engine::View* existing = engine::View::create("platform");
    engine::Runtime::get().setView(existing);
    engine::HeadlessPlatform platform(engine::Size(600, 800));
    launch(platform);
    EXPECT_EQ(engine::Runtime::get().getView(), existing);
    EXPECT_EQ(ResolutionSize, engine::Size(600, 800));
}

// Catches a start hook that logs the wrong line or keeps two application objects (the first
// would leak, which the leak checker reports).
TEST_F(QuilmoreAppTest, StartHookLogsAndReplacesTheApplication) {
    quilmore_native_start(nullptr);
    quilmore_native_start(nullptr);
    ASSERT_EQ(logs_.size(), 2u);
    EXPECT_EQ(logs_[0].priority, engine::LogPriority::Debug);
    EXPECT_EQ(logs_[0].tag, "main");
    EXPECT_EQ(logs_[0].text, "quilmore_native_start");
    EXPECT_EQ(engine::Application::getInstance(), quilmoreApplication());
}

// Catches background and foreground doing more than stopping and restarting the frame loop.
TEST_F(QuilmoreAppTest, BackgroundStopsFramesAndForegroundRestartsThem) {
    engine::HeadlessPlatform platform(engine::Size(768, 1024));
    launch(platform);
    QuilmoreApp::repeatBannerFitting(runningLayer());
    engine::Scene* scene = engine::Runtime::get().getRunningScene();
    calls_.clear();

    platform.background();
    EXPECT_FALSE(engine::Runtime::get().isAnimating());
    platform.advance(3.0);
    EXPECT_TRUE(calls("java").empty()) << "the once-a-second fitting ran in the background";

    platform.foreground();
    EXPECT_TRUE(engine::Runtime::get().isAnimating());
    platform.advance(1.0);
    EXPECT_EQ(calls("java").size(), 1u);
    EXPECT_TRUE(calls("music").empty());
    EXPECT_EQ(engine::Runtime::get().getRunningScene(), scene);
}

// Catches a wrong squeeze: a banner height of 0 or less, one at or above the device height,
// or no device height must leave the scale at 1.
TEST_F(QuilmoreAppTest, BannerFittingSqueezesOnlyForABannerInsideTheScreen) {
    struct Case {
        float deviceHeight;
        const char* banner;
        float scaleY;
    };
    const Case cases[] = {
        {2000, "100", 0.95f}, {1024, "50", 1.0f - 50.0f / 1024.0f}, {1024, "1023", 1.0f / 1024.0f},
        {1024, "0", 1.0f},    {1024, "-5", 1.0f},  {1024, "1024", 1.0f}, {1024, "5000", 1.0f},
        {0, "100", 1.0f},     {-10, "100", 1.0f},
    };
    for (const Case& c : cases) {
        Device_Resosultion_Height = c.deviceHeight;
        java_->setAnswer("bannerHeight", c.banner);
        engine::Layer* layer = freshLayer();
        QuilmoreApp::GetBannerHeight(layer);
        EXPECT_FLOAT_EQ(layer->getScaleY(), c.scaleY) << c.banner << " on " << c.deviceHeight;
        EXPECT_EQ(layer->getScaleX(), 1.0f);
        EXPECT_EQ(layer->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
        layer->release();
    }
}

// Catches a fitting that squeezes again, or moves the anchor, once the layer is fitted.
TEST_F(QuilmoreAppTest, AFittedLayerIsLeftAlone) {
    Device_Resosultion_Height = 2000;
    java_->setAnswer("bannerHeight", "100");
    engine::Layer* layer = freshLayer();
    for (int i = 0; i < 3; ++i) {
        QuilmoreApp::GetBannerHeight(layer);
    }
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.95f);

    engine::Layer* scaled = freshLayer();
    scaled->setScaleY(0.9f);
    QuilmoreApp::GetBannerHeight(scaled);
    EXPECT_EQ(scaled->getScaleY(), 0.9f);
    EXPECT_EQ(scaled->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(calls("java").size(), 1u) << "only the first fitting asks for the banner";
    layer->release();
    scaled->release();
}

// Catches a fitting that does not restart stopped music, or restarts music that plays.
TEST_F(QuilmoreAppTest, BannerFittingRestartsStoppedMusic) {
    engine::HeadlessPlatform platform(engine::Size(768, 1024));
    launch(platform);
    calls_.clear();
    QuilmoreApp::GetBannerHeight(runningLayer());
    EXPECT_TRUE(calls("music").empty());

    engine::Audio::stopBackgroundMusic();
    calls_.clear();
    QuilmoreApp::GetBannerHeight(runningLayer());
    EXPECT_EQ(calls("music"), (std::vector<nlohmann::ordered_json>{
                                  {{"op", "play"}, {"file", "Raze-Vevedor.mp3"}, {"loop", true}, {"ev", "music"}},
                                  {{"op", "volume"}, {"value", 0.3}, {"ev", "music"}},
                              }));
    EXPECT_EQ(calls("effect").size(), 1u);
}

// Catches a repeat that is not once a second, or that stops before a banner appears.
TEST_F(QuilmoreAppTest, RepeatedFittingWaitsForTheBanner) {
    engine::HeadlessPlatform platform(engine::Size(768, 1024));
    launch(platform);
    engine::Layer* layer = runningLayer();
    QuilmoreApp::repeatBannerFitting(layer);
    calls_.clear();

    platform.advance(59.0 / 60.0);
    EXPECT_TRUE(calls("java").empty());
    platform.advanceFrame();
    EXPECT_EQ(calls("java").size(), 1u);
    platform.advance(2.0);
    EXPECT_EQ(calls("java").size(), 3u);
    EXPECT_EQ(layer->getScaleY(), 1.0f);

    java_->setAnswer("bannerHeight", "64");
    platform.advance(1.0);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.0f - 64.0f / 1024.0f);
}
