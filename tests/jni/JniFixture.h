// A runtime whose Java bridge is the JNI backend on the test VM, with the Java side reset, the log
// kept, and nothing printed by the VM (so -Xcheck:jni found nothing to warn about).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/bridge/Jni.h"
#include "state/GameState.h"
#include "tests/jni/JavaSide.h"
#include "tests/jni/TestJvm.h"

class JniTest : public ::testing::Test {
protected:
    void SetUp() override {
        jni_test::takeVmOutput();
        jni_test::resetJavaSide();
        engine::Runtime::reset();
        resetGameState();
        engine::JavaBridge::setBackend(std::make_unique<engine::JniJavaBackend>(jni_test::vm()));
        engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& text) {
            if (tag == "jni") jniLogs_.push_back(text);
        });
    }

    void TearDown() override {
        engine::JavaBridge::setBackend(nullptr);
        engine::resetLogSink();
        engine::Runtime::reset();
        resetGameState();
        const std::string printed = jni_test::takeVmOutput();
        EXPECT_TRUE(printed.empty()) << "the VM printed:\n" << printed.substr(0, 2000);
    }

    // Installs a view of the given device frame with the game's design resolution.
    static void useView(float frameWidth, float frameHeight) {
        engine::View::setDefaultFrameSize(engine::Size(frameWidth, frameHeight));
        engine::View* view = engine::View::create("test");
        engine::Runtime::get().setView(view);
        view->setDesignResolutionSize(768.0f, 1024.0f, engine::FitPolicy::ExactFit);
    }

    std::vector<std::string> jniLogs_;
};
