// The JNI backend itself: arguments of every kind and text both ways, Java null, lookups that
// fail, calls from a thread the VM does not know, and local references over many calls.
#include <array>
#include <functional>
#include <iostream>
#include <thread>

#include "kit/Kelvaro.h"
#include "tests/jni/JniFixture.h"

using engine::JavaArg;
using engine::JavaBridge;
using engine::JavaMethod;

namespace {

constexpr const char* kEcho = "(IFZLjava/lang/String;)Ljava/lang/String;";

std::string echo(const std::vector<JavaArg>& args) {
    JavaMethod info;
    if (!JavaBridge::getStaticMethodInfo(info, jni_test::kStagekit, "echo", kEcho)) return "(no method)";
    std::string answer = JavaBridge::callStaticStringMethod(info, args);
    JavaBridge::releaseClassReference(info);
    return answer;
}

}  // namespace

using JniBackendTest = JniTest;

// Catches a Java string made or read as modified UTF-8 (which breaks characters beyond U+FFFF),
// malformed UTF-8 passed on unchecked, and ints, floats or booleans sent as another type.
TEST_F(JniBackendTest, ArgumentsOfEveryKindAndTextBothWays) {
    const std::string text = "h\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80";
    EXPECT_EQ(echo({-7, 2.5f, true, text}), text);
    EXPECT_EQ(echo({0, -0.125f, false, std::string("bad \xFF end")}), "bad \xEF\xBF\xBD end");
    EXPECT_EQ(jni_test::takeCalls(),
              (std::vector<std::string>{
                  std::string("echo") + kEcho + " -7 2.5 true \"h\\u00e9 \\u65e5\\u672c \\ud83d\\ude00\"",
                  std::string("echo") + kEcho + " 0 -0.125 false \"bad \\ufffd end\"",
              }));

    jni_test::setAnswer("bannerHeight", u"48 \u00e9\U0001F600");
    JavaMethod info;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(info, jni_test::kStagekit, "bannerHeight", "()Ljava/lang/String;"));
    EXPECT_EQ(JavaBridge::callStaticStringMethod(info), "48 \xC3\xA9\xF0\x9F\x98\x80");
}

// Catches a Java null read as an empty text (or a crash), which the game could not tell apart.
TEST_F(JniBackendTest, AJavaNullIsNoAnswer) {
    engine::JavaBackend* backend = JavaBridge::backend();
    jni_test::setAnswer("bannerHeight", std::nullopt);
    EXPECT_EQ(backend->callString(jni_test::kStagekit, "bannerHeight", "()Ljava/lang/String;", {}), std::nullopt);
    jni_test::setAnswer("bannerHeight", u"");
    EXPECT_EQ(backend->callString(jni_test::kStagekit, "bannerHeight", "()Ljava/lang/String;", {}), "");
}

// Catches a missing class or method, a signature of the wrong shape, or arguments that do not fit
// it, reaching the VM as a call (a crash there) instead of a failed lookup or a refused call.
TEST_F(JniBackendTest, WhatCannotBeCalledIsNotCalled) {
    const std::array<std::array<const char*, 3>, 5> lookups = {{
        {"com/kelvaro/sdk/Nowhere", "bannerAdTop", "()V"},
        {jni_test::kStagekit, "bannerAdMiddle", "()V"},
        {jni_test::kStagekit, "showRectangleBanner", "(II)V"},
        {jni_test::kStagekit, "takeCalls", "()I"},
        {jni_test::kStagekit, "showRectangleBanner", "(J)V"},
    }};
    for (const auto& [classPath, method, signature] : lookups) {
        JavaMethod info;
        EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, classPath, method, signature)) << method << signature;
        EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, classPath, method, signature)) << method << signature;
    }
    EXPECT_EQ(jniLogs_.size(), lookups.size()) << "one line per method, however often it is asked for";

    engine::JavaBackend* backend = JavaBridge::backend();
    backend->callVoid(jni_test::kStagekit, "showRectangleBanner", "(I)V", {1.0f});
    backend->callVoid(jni_test::kStagekit, "showRectangleBanner", "(I)V", {});
    backend->callVoid(jni_test::kStagekit, "bannerHeight", "()Ljava/lang/String;", {});
    EXPECT_EQ(backend->callString(jni_test::kStagekit, "moreApps", "()V", {}), std::nullopt);
    EXPECT_TRUE(jni_test::takeCalls().empty());
}

// Catches a call from a thread the VM does not know (a crash without attaching), and an attached
// thread that stays in the VM after it ends.
TEST_F(JniBackendTest, AThreadNotAttachedIsAttachedForTheCallAndLeavesWhenItEnds) {
    const int threadsBefore = jni_test::liveThreads();
    jni_test::setAnswer("bannerHeight", u"64");
    int height = 0;
    bool attachedDuring = false;
    std::thread other([&] {
        Kelvaro::showMoreApps();
        height = Kelvaro::getBannerHeight();
        JNIEnv* env = nullptr;
        attachedDuring = jni_test::vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK;
    });
    other.join();
    EXPECT_TRUE(attachedDuring);
    EXPECT_EQ(height, 64);
    EXPECT_EQ(jni_test::takeCalls(), (std::vector<std::string>{"moreApps()V", "bannerHeight()Ljava/lang/String;"}));
    EXPECT_EQ(jni_test::liveThreads(), threadsBefore);
}

// Catches a local reference kept by any path (a String argument, an answer, a null, a thrown
// exception): on a thread that never returns to Java they pile up until the VM aborts.
TEST_F(JniBackendTest, NoLocalReferenceGrowthOver100000Calls) {
    constexpr int kCalls = 100000;
    jni_test::setAnswer("bannerHeight", u"50");
    jni_test::setAnswer("isIconLoaded", std::nullopt);
    jni_test::setFailing("moreApps");
    const std::vector<std::function<void()>> calls = {
        [] { Kelvaro::getBannerHeight(); },
        [] { Kelvaro::isIconADLoaded(); },
        [] { Kelvaro::showMoreApps(); },
        [] { Kelvaro::showIconAd(205, 115, 100, 100); },
        [] { echo({1, 1.5f, true, "\xC3\xA9"}); },
    };
    const int before = jni_test::liveLocalReferences();
    std::size_t arrived = 0;
    for (int i = 0; i < kCalls; ++i) {
        calls[static_cast<std::size_t>(i) % calls.size()]();
        if (i % 10000 == 9999) arrived += jni_test::takeCalls().size();
    }
    const int after = jni_test::liveLocalReferences();
    std::cout << "JNI local references: " << before << " before, " << after << " after " << kCalls << " calls\n";
    EXPECT_EQ(after, before);
    EXPECT_EQ(arrived, static_cast<std::size_t>(kCalls));
    EXPECT_EQ(jniLogs_.size(), 1u);
}
