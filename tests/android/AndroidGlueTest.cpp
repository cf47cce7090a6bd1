// The Android glue on a desktop VM: a Java class calls the game's native methods as the
// activity's callbacks would, and the game answers as it does on a phone. Each test runs in a
// process of its own (the library keeps one run of the game per process).
#include <GLES2/gl2.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/platform/Android.h"
#include "inspect/SimDump.h"
#include "state/GameState.h"
#include "tests/android/ActivityTarget.h"
#include "tests/android/JvmSystem.h"
#include "tests/jni/JavaSide.h"
#include "tests/jni/TestJvm.h"
#include "tools/sim/SimScript.h"

namespace {

constexpr int kWidth = 384;
constexpr int kHeight = 512;

// From launch through the menus into level 1, open for finds.
constexpr const char* kToLevelOne = R"(
wait 8.7
tap 367 118.2
wait 0.6
tapnode playButton
wait 0.3
tapnode chapterCards[1]
wait 0.3
tap 130 550
wait 0.6
)";

// Two of level 1's differences, in the upper copy.
constexpr float kFirstX = 161.999298f, kFirstY = 723.830933f;
constexpr float kSecondX = 746.398987f, kSecondY = 600.338074f;

std::string filesFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "android-files" / test->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::vector<unsigned char> surfacePixels() {
    std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::string shownSceneName() {
    return dumpShownScene()["scene"].get<std::string>();
}

class AndroidGlueTest : public ::testing::Test {
protected:
    void SetUp() override {
        jni_test::takeVmOutput();
        jni_test::resetJavaSide();
        std::string error;
        ASSERT_TRUE(target_.start(&error)) << error;
    }

    // The run ends before the process does, as a game's own end does: the engine's statics
    // go at exit after the game's nodes have let go of them.
    void TearDown() override {
        if (!target_.ended()) {
            engine::Runtime::get().end();
            target_.frames(1);
            EXPECT_TRUE(target_.ended());
        }
        const std::string printed = jni_test::takeVmOutput();
        EXPECT_TRUE(printed.empty()) << "the VM printed:\n" << printed.substr(0, 2000);
    }

    void play(const std::string& script) {
        std::istringstream lines(script);
        EXPECT_EQ(runSimScript(target_, lines), 0);
    }

    void tapNode(const std::string& name) {
        ASSERT_TRUE(target_.tapNode(name)) << "no " << name << " on " << shownSceneName();
    }

    std::string files_ = filesFolder();
    ActivityTarget target_{kWidth, kHeight, QUILMORE_GLUE_LIBRARY, QUILMORE_ASSET_DIR, files_};
};

TEST_F(AndroidGlueTest, ALevelWonByTouchesFromJavaSavesTheProgressInTheFilesFolder) {
    std::ifstream script(std::string(QUILMORE_SOURCE_DIR) + "/examples/menus-to-level-1-won.sim");
    ASSERT_TRUE(script);
    EXPECT_EQ(runSimScript(target_, script), 0);

    EXPECT_EQ(shownSceneName(), "SimpleLevel");
    EXPECT_EQ(levelbgnumber, 2);
    const std::map<std::string, int> saved = engine::createFileSettingsBackend(files_ + "/settings")->load();
    EXPECT_EQ(saved.count("LevelnumberString") ? saved.at("LevelnumberString") : 0, 2);
    EXPECT_EQ(saved.count("HintScore") ? saved.at("HintScore") : 0, 8);

    const std::vector<std::string> calls = jni_test::takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "interstitialAd()V"), calls.end());
    ASSERT_FALSE(jvm_system::logLines().empty());
    const jvm_system::LogLine& first = jvm_system::logLines().front();
    EXPECT_EQ(first.priority, engine::LogPriority::Debug);
    EXPECT_EQ(first.tag, "main");
    EXPECT_EQ(first.text, "quilmore_native_start");
}

TEST_F(AndroidGlueTest, BackOpensTheExitPopUpInPlayAndEndsTheRunOnTheMainMenu) {
    play(kToLevelOne);
    ASSERT_EQ(shownSceneName(), "SimpleLevel");
    jni_test::takeCalls();

    target_.back();
    target_.frames(30);
    EXPECT_EQ(open_check, 1);
    const std::vector<std::string> calls = jni_test::takeCalls();
    const auto hide = std::find(calls.begin(), calls.end(), "hideBanner()V");
    ASSERT_NE(hide, calls.end());
    EXPECT_NE(std::find(hide, calls.end(), "showRectangleBanner(I)V 1"), calls.end());

    tapNode("yesButton");
    target_.frames(30);
    EXPECT_EQ(shownSceneName(), "ChapterScene");
    target_.back();
    target_.frames(30);
    EXPECT_EQ(shownSceneName(), "MainScene");
    EXPECT_FALSE(target_.ended());
    target_.back();
    target_.frames(1);
    EXPECT_TRUE(target_.ended()) << "the activity did not hear that the game ended";

    // A new activity in the same process starts a new run from the splash.
    target_.startAgain();
    target_.frames(1);
    EXPECT_FALSE(target_.ended());
    EXPECT_EQ(shownSceneName(), "Devive_Vavive_Daririd");
    EXPECT_EQ(open_check, 0);
}

TEST_F(AndroidGlueTest, ALostSurfaceIsRebuiltAndShowsTheSameScreen) {
    play(kToLevelOne);
    target_.back();
    // The pop-up has popped in and the run is paused under it: nothing moves now.
    target_.frames(90);
    const std::vector<unsigned char> before = surfacePixels();
    const std::set<unsigned> colours = [&] {
        std::set<unsigned> seen;
        for (std::size_t i = 0; i < before.size(); i += 4) {
            seen.insert(unsigned(before[i]) << 16 | unsigned(before[i + 1]) << 8 | before[i + 2]);
        }
        return seen;
    }();
    EXPECT_GT(colours.size(), 100u);

    target_.background();
    target_.loseSurface();
    target_.frames(30);
    EXPECT_FALSE(target_.ended());
    target_.newSurface();
    target_.foreground();
    target_.frames(1);

    EXPECT_EQ(jvm_system::contextsMade(), 2);
    EXPECT_TRUE(surfacePixels() == before) << "the screen drawn on the new context differs";
    EXPECT_EQ(open_check, 1);
}

// Catches a surface lost without a pause (the GPU reset under the game): the clock ran on and
// a tap on the dark screen cost a life. Until a new surface draws, the game is away.
TEST_F(AndroidGlueTest, WhileTheSurfaceIsLostTheLevelNeitherPlaysNorHearsTaps) {
    play(kToLevelOne);
    ASSERT_EQ(shownSceneName(), "SimpleLevel");
    const auto clock = [] { return dumpShownScene()["level"]["second"]; };
    const auto shown = clock();
    target_.loseSurface();
    target_.wait(3.0);
    target_.tap(300, 300);  // on nothing of the picture: a miss, were it heard
    target_.wait(3.0);
    EXPECT_EQ(healthmanage, 3);
    target_.newSurface();
    target_.frames(1);
    EXPECT_EQ(clock(), shown) << "the clock ran while nothing was shown";
    target_.wait(2.0);
    EXPECT_NE(clock(), shown) << "the clock did not go on with the new surface";
    target_.tap(300, 300);
    target_.wait(0.2);
    EXPECT_EQ(healthmanage, 2) << "a tap after the new surface is not heard";
}

TEST_F(AndroidGlueTest, FramesWhileInTheBackgroundDoNotPlay) {
    // The splash's Play button rises at 8.7 s; five seconds in, it is not there yet.
    target_.wait(5.0);
    target_.background();
    target_.wait(10.0);
    target_.foreground();
    target_.tap(367, 118.2f);
    target_.wait(0.6);
    EXPECT_EQ(shownSceneName(), "Devive_Vavive_Daririd");

    target_.wait(3.7);
    target_.tap(367, 118.2f);
    target_.wait(0.6);
    EXPECT_EQ(shownSceneName(), "MainScene");
}

TEST_F(AndroidGlueTest, OnlyTheFirstFingerDownTouchesTheGame) {
    play(kToLevelOne);
    const float firstX = target_.pixelX(kFirstX), firstY = target_.pixelY(kFirstY);
    const float secondX = target_.pixelX(kSecondX), secondY = target_.pixelY(kSecondY);

    target_.fingerDown(3, firstX, firstY, true);
    target_.frames(1);
    target_.fingerDown(8, secondX, secondY, false);
    target_.frames(1);
    target_.fingerUp(8, secondX, secondY, false);
    target_.frames(1);
    target_.fingerUp(3, firstX, firstY, true);
    target_.frames(20);
    EXPECT_EQ(findobject, 1);
    EXPECT_EQ(healthmanage, 3);

    target_.fingerDown(8, secondX, secondY, true);
    target_.frames(1);
    target_.fingerUp(8, secondX, secondY, true);
    target_.frames(20);
    EXPECT_EQ(findobject, 2);
}

TEST_F(AndroidGlueTest, WhatIsNotATouchOrNotASizeLeavesTheGameAlone) {
    target_.wait(8.7);
    const float x = target_.pixelX(367), y = target_.pixelY(118.2f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        int action;
        float x, y;
    };
    const Case notTouches[] = {
        {4, x, y},     // outside
        {7, x, y},     // hover move
        {8, x, y},     // scroll
        {9, x, y},     // hover enter
        {-1, x, y},    // no action at all
        {0, nan, y},   // down nowhere
        {0, x, inf},
    };
    for (const Case& c : notTouches) {
        target_.touch(0, c.action, c.x, c.y);
        target_.frames(1);
        target_.touch(0, 1, c.x, c.y);
        target_.frames(1);
    }
    target_.wait(0.6);
    EXPECT_EQ(shownSceneName(), "Devive_Vavive_Daririd");

    // Sizes no surface has, and a resume with no pause before it.
    ActivityTarget& t = target_;
    t.foreground();
    JNIEnv* env = jni_test::env();
    jclass natives = env->FindClass("org/quilmore/game/QuilmoreNative");
    ASSERT_NE(natives, nullptr);
    jmethodID changed = env->GetStaticMethodID(natives, "surfaceChanged", "(II)V");
    ASSERT_NE(changed, nullptr);
    for (const auto& [w, h] : {std::pair{0, 0}, {-5, 100}, {100, 0}}) {
        env->CallStaticVoidMethod(natives, changed, w, h);
        ASSERT_FALSE(env->ExceptionCheck());
    }
    env->DeleteLocalRef(natives);
    t.frames(1);
    EXPECT_EQ(dumpShownScene()["state"]["ResolutionSize"], nlohmann::ordered_json::array({kWidth, kHeight}));

    t.tap(367, 118.2f);
    t.wait(0.6);
    EXPECT_EQ(shownSceneName(), "MainScene");
}

void startNothing(void*) {}

// A library whose class or methods are not there must not load, and the VM must hear why.
TEST(AndroidLoadTest, AClassWithoutTheNativeMethodsFailsTheLoad) {
    jni_test::takeVmOutput();
    struct Case {
        const char* nativeClass;
        const char* pending;
    };
    const Case cases[] = {
        {"org/quilmore/game/NoSuchClass", "java/lang/NoClassDefFoundError"},
        {"org/quilmore/game/ActivityDriver", "java/lang/NoSuchMethodError"},
    };
    JNIEnv* env = jni_test::env();
    for (const Case& c : cases) {
        EXPECT_EQ(engine::androidLoad(jni_test::vm(), {c.nativeClass, &startNothing}), JNI_ERR) << c.nativeClass;
        jthrowable thrown = env->ExceptionOccurred();
        ASSERT_NE(thrown, nullptr) << c.nativeClass;
        env->ExceptionClear();
        jclass expected = env->FindClass(c.pending);
        EXPECT_TRUE(env->IsInstanceOf(thrown, expected)) << c.nativeClass;
        env->DeleteLocalRef(expected);
        env->DeleteLocalRef(thrown);
    }
    EXPECT_EQ(jni_test::takeVmOutput(), "");
}

}  // namespace
