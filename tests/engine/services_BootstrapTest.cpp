// The platform bootstrap: every service a platform hands over is the one the engine uses, and
// removing them leaves quiet ones behind.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Bootstrap.h"

namespace {

// The key holds 9 while the test reads it with a default of 0, so getting 9 shows the value came
// from this backend. Saving reports success and keeps nothing.
class FixedSettings : public engine::SettingsBackend {
public:
    std::map<std::string, int> load() override { return {{"HintScore", 9}}; }
    bool save(const std::map<std::string, int>&) override { return true; }
};

// Says yes to every lookup and drops void calls. The test checks only that some Java backend is
// installed, then that none is.
class AnsweringJava : public engine::JavaBackend {
public:
    bool hasStaticMethod(const std::string&, const std::string&, const std::string&) override { return true; }
    void callVoid(const std::string&, const std::string&, const std::string&,
                  const std::vector<engine::JavaArg>&) override {}
    std::optional<std::string> callString(const std::string&, const std::string&, const std::string&,
                                          const std::vector<engine::JavaArg>&) override {
        return "50";
    }
};

class CountingObserver : public engine::RuntimeObserver {
public:
    void sceneChanged(engine::Scene*) override { ++scenes; }
    void runtimeCall(const char*) override {}
    int scenes = 0;
};

// Each service reaches the engine, and a new install starts a fresh run.
TEST(PlatformBootstrap, InstallsEveryServiceAndRemovesThemAgain) {
    // Runs a scene before the install, so the null running scene checked after it shows that the
    // old run was dropped.
    engine::Runtime::get().runWithScene(engine::Scene::create());
    std::vector<std::string> logged;
    CountingObserver observer;
    auto audio = std::make_unique<engine::SilentAudioBackend>();
    // Taken before the move below, which hands over ownership but leaves the object at its
    // address. It is only compared, and only while the services are installed.
    engine::AudioBackend* audioSeen = audio.get();
    // Marks the platform's backend: a fresh one could land at the same address.
    audio->setMusicVolume(0.25f);

    engine::PlatformServices services;
    services.assetRoot = "/no/such/assets";
    services.seed = 7;
    services.log = [&](engine::LogPriority, const std::string& tag, const std::string& text) {
        logged.push_back(tag + ":" + text);
    };
    services.audio = std::move(audio);
    services.java = std::make_unique<AnsweringJava>();
    services.settings = std::make_unique<FixedSettings>();
    // A bare pointer to a local, as the log sink holds a reference to one, so both must be removed
    // before this test returns.
    services.runtimeObserver = &observer;
    engine::installPlatformServices(std::move(services));

    EXPECT_EQ(engine::Runtime::get().getRunningScene(), nullptr);
    EXPECT_EQ(engine::Assets::getRoot(), "/no/such/assets");
    engine::log(engine::LogPriority::Debug, "main", "hello");
    EXPECT_EQ(logged, std::vector<std::string>{"main:hello"});
    EXPECT_EQ(&engine::Audio::backend(), audioSeen);
    ASSERT_NE(engine::JavaBridge::backend(), nullptr);
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("HintScore", 0), 9);
    // The first number drawn after the install. Seeding with 7 again further down must give the
    // same one, which shows that services.seed reached the generator.
    const std::uint32_t first = engine::random32();
    engine::Runtime::get().runWithScene(engine::Scene::create());
    // One, not two: the scene from before the install was never reported to this observer.
    EXPECT_EQ(observer.scenes, 1);
    engine::seedRandom(7);
    EXPECT_EQ(engine::random32(), first);

    engine::removePlatformServices();
    EXPECT_EQ(engine::Runtime::get().getRunningScene(), nullptr);
    EXPECT_EQ(engine::JavaBridge::backend(), nullptr);
    // The platform's backend has this type too, so the cast alone proves little. The volume tells
    // them apart: 0.25 on the old one, 1.0 on a new one.
    const auto* silent = dynamic_cast<const engine::SilentAudioBackend*>(&engine::Audio::backend());
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->getMusicVolume(), 1.0f) << "the platform's sound backend is still installed";
    EXPECT_FALSE(engine::Settings::getInstance()->hasKey("HintScore"));
    engine::log(engine::LogPriority::Debug, "main", "dropped");
    EXPECT_EQ(logged.size(), 1u);
    engine::Runtime::get().runWithScene(engine::Scene::create());
    // Another scene has run and the count is still 1, so the observer was let go as well.
    EXPECT_EQ(observer.scenes, 1);
    engine::Runtime::reset();
}

}  // namespace
