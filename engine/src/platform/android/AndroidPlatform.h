// The Android backend: the engine frame as the activity's callbacks drive it. One object per
// run of the game, from the activity's start to the game asking to end.
#pragma once

#include <jni.h>

#include <string>

#include "engine/Platform.h"

namespace engine {

class AndroidPlatform final : public PlatformBackend {
public:
    using StartHook = void (*)(void* javaEnvironment);

    AndroidPlatform(JavaVM* vm, StartHook start);
    ~AndroidPlatform() override;
    AndroidPlatform(const AndroidPlatform&) = delete;
    AndroidPlatform& operator=(const AndroidPlatform&) = delete;

    // Installs the services (assets from the activity's AssetManager, progress in the files
    // folder, the device log, the Java side on the kept VM) and calls the start hook.
    void start(JNIEnv* env, jobject assets, const std::string& filesDir);
    // A surface with a new GPU context: the first makes the renderer, a later one rebuilds it.
    void surfaceCreated();
    // The surface's size in pixels: the first launches the game on it.
    void surfaceChanged(int width, int height);
    // The surface and its context went: nothing is drawn until the next one.
    void surfaceLost();
    // One refresh. False once the game asked to end (the activity finishes).
    bool refresh();
    // One pointer of a MotionEvent: its id, the masked action and the point in surface pixels.
    void pointer(long long pointerId, int action, float x, float y);
    void backKey();
    void background();
    void foreground();

    bool hasEnded() const { return ended_; }

    double wallSeconds() const override;
    Size drawableSize() const override { return surface_; }
    void present() override {}

private:
    void end();

    JavaVM* vm_;
    StartHook start_;
    EngineFrame frame_;
    Size surface_;
    bool started_ = false;
    bool launched_ = false;
    bool paused_ = false;
    bool ended_ = false;
};

}  // namespace engine
