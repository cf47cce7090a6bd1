// A run still alive when the process exits: the runtime is destroyed with the other statics, and
// the nodes that leave then must still find sound, settings, the log, fonts and particle files.
// Each case exits a fresh process (a death test), where the statics come in a real run's order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Bootstrap.h"
#include "services_Fixture.h"
#include "tests/support/FreshProcess.h"

using namespace engine;

namespace {

// Says on stderr when effects stop and when the backend goes, so the order can be checked.
class AnnouncingAudio final : public SilentAudioBackend {
public:
    ~AnnouncingAudio() override { std::fputs("sound closed\n", stderr); }
    void stopAllEffects() override {
        SilentAudioBackend::stopAllEffects();
        std::fputs("effects stopped\n", stderr);
    }
};

// Says on stderr when the game calls the Java side.
class AnnouncingJava final : public JavaBackend {
public:
    bool hasStaticMethod(const std::string&, const std::string&, const std::string&) override { return true; }
    void callVoid(const std::string&, const std::string& method, const std::string&,
                  const std::vector<JavaArg>&) override {
        std::fprintf(stderr, "java %s\n", method.c_str());
    }
    std::optional<std::string> callString(const std::string&, const std::string&, const std::string&,
                                          const std::vector<JavaArg>&) override {
        return std::nullopt;
    }
};

// What a game's layer does as it leaves: a last sound (looked for among the assets), sound off,
// progress kept, the banner hidden, a log line.
class LeavingLayer final : public Node {
public:
    static LeavingLayer* create() {
        auto* layer = new LeavingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void onExit() override {
        Node::onExit();
        Audio::playEffect("closing.wav");
        Audio::stopAllEffects();
        Settings::getInstance()->setIntegerForKey("left", 1);
        JavaMethod hide;
        if (JavaBridge::getStaticMethodInfo(hide, "org/quilmore/Ads", "hideBanner", "()V"))
            JavaBridge::callStaticVoidMethod(hide, {});
        log(LogPriority::Warning, "exit", "layer left");
    }
};

// A scene holding the layer, a label (so a font is cached) and a particle system whose file is
// missing (so its warning is remembered). The assets are the font's folder.
Scene* sceneOfEveryService() {
    Scene* scene = Scene::create();
    scene->addChild(LeavingLayer::create());
    scene->addChild(Label::createWithTTF("12", std::filesystem::path(services_test::kLiberationSans).filename(), 20));
    scene->addChild(ParticleSystem::create("missing.plist"));
    return scene;
}

enum class Moment { Running, ScenePending, MidSlide, Paused };

struct ExitCase {
    const char* name;
    Moment moment;
};

// Installs services as a platform does, brings the run to the moment and leaves the process.
[[noreturn]] void exitDuring(Moment moment) {
    PlatformServices services;
    services.assetRoot = std::filesystem::path(services_test::kLiberationSans).parent_path();
    services.audio = std::make_unique<AnnouncingAudio>();
    services.java = std::make_unique<AnnouncingJava>();
    // Holds its format on the heap, so a sink used after it is gone is seen.
    services.log = [format = std::string("log line, tag and text: %s: %s\n")](LogPriority, const std::string& tag,
                                                                              const std::string& text) {
        std::fprintf(stderr, format.c_str(), tag.c_str(), text.c_str());
    };
    installPlatformServices(std::move(services));
    Settings::getInstance()->setIntegerForKey("kept", 1);
    Runtime& runtime = Runtime::get();
    runtime.runWithScene(sceneOfEveryService());
    runtime.step(1.0f / 60.0f);
    if (moment == Moment::ScenePending) runtime.replaceScene(sceneOfEveryService());
    if (moment == Moment::MidSlide) {
        runtime.replaceScene(SlideInFromTop::create(1.0f, sceneOfEveryService()));
        runtime.step(1.0f / 60.0f);
    }
    if (moment == Moment::Paused) runtime.pause();
    std::exit(0);
}

class ExitWithALiveRun : public ::testing::TestWithParam<ExitCase> {
protected:
    void SetUp() override { useFreshProcessDeathTests(); }
};

// Catches statics destroyed before the runtime that tears the run down at exit: the sound
// backend closed before the leaving nodes stop their effects, and the assets, Java side, font
// cache, particle warnings, settings or log used after they are gone (the sanitizers fail the exit).
TEST_P(ExitWithALiveRun, TearsDownBeforeTheServicesGo) {
    EXPECT_EXIT(exitDuring(GetParam().moment), ::testing::ExitedWithCode(0),
                "effects stopped.*java hideBanner.*exit: layer left.*sound closed");
}

INSTANTIATE_TEST_SUITE_P(Services, ExitWithALiveRun,
                         ::testing::Values(ExitCase{"Running", Moment::Running},
                                           ExitCase{"ScenePending", Moment::ScenePending},
                                           ExitCase{"MidSlide", Moment::MidSlide}, ExitCase{"Paused", Moment::Paused}),
                         [](const ::testing::TestParamInfo<ExitCase>& exit) { return std::string(exit.param.name); });

}  // namespace
