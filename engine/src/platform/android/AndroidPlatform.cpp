/*
 * Runs one game session from the activity's callbacks, with started_, launched_ and ended_
 * deciding which of them take effect. start() installs the services and runs the game's hook,
 * surfaceCreated() gives the frame a renderer, and the first usable size in surfaceChanged()
 * launches the game. From then on refresh() drives the frames until one reports that the game is
 * over, and end() takes everything down.
 */
#include "platform/android/AndroidPlatform.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/bridge/Jni.h"
#include "engine/platform/Bootstrap.h"
#include "engine/render/Gles2Renderer.h"
#include "platform/android/AndroidSystem.h"

namespace engine {

namespace {

constexpr const char* kTag = "Platform";

// A second finger's down and up map to the same phases as the first one's; the pointer id passed
// beside them keeps the fingers apart.
std::optional<PointerPhase> phaseOf(int action) {
    switch (action) {
        case android::kActionDown:
        case android::kActionPointerDown:
            return PointerPhase::Down;
        case android::kActionMove:
            return PointerPhase::Move;
        case android::kActionUp:
        case android::kActionPointerUp:
            return PointerPhase::Up;
        case android::kActionCancel:
            return PointerPhase::Cancel;
        default:
            return std::nullopt;  // hover, outside, scroll: not touches
    }
}

}  // namespace

AndroidPlatform::AndroidPlatform(JavaVM* vm, StartHook start) : vm_(vm), start_(start), frame_(*this) {
    frame_.setClockMode(android::frameClock());
}

AndroidPlatform::~AndroidPlatform() {
    end();
}

void AndroidPlatform::start(JNIEnv* env, jobject assets, const std::string& filesDir) {
    if (started_) return;
    started_ = true;
    PlatformServices services;
    services.log = android::systemLog();
    services.assets = android::openAssets(env, assets);
    if (!services.assets) {
        services.log(LogPriority::Error, kTag, "the activity gave no asset manager: no pictures or sounds");
    }
    if (filesDir.empty()) {
        services.log(LogPriority::Error, kTag, "the activity gave no files folder: progress is not saved");
    } else {
        services.settings = createFileSettingsBackend(filesDir + "/settings");
    }
    services.java = std::make_unique<JniJavaBackend>(vm_);
    // Installed before the hook runs, so game code called from it already finds its log, assets
    // and settings.
    installPlatformServices(std::move(services));
    start_(env);
    if (Application* app = Application::getInstance()) {
        app->initSurfaceAttributes();
    }
}

void AndroidPlatform::surfaceCreated() {
    if (!started_ || ended_) return;
    std::string error;
    if (!android::useNewSurfaceContext(&error)) {
        log(LogPriority::Error, kTag, "no GPU context on the new surface: " + error);
        return;
    }
    // Read before the call below, which can create the renderer and so change the answer.
    const bool first = frame_.getRenderer() == nullptr;
    if (!frame_.surfaceCreated([](std::string* why) -> std::unique_ptr<Renderer> { return Gles2Renderer::create(why); },
                               &error) &&
        first) {
        log(LogPriority::Error, kTag, "the renderer cannot start: " + error);
    }
}

void AndroidPlatform::surfaceChanged(int width, int height) {
    if (!started_ || ended_ || width < 1 || height < 1) return;
    surface_ = Size(static_cast<float>(width), static_cast<float>(height));
    if (launched_) {
        frame_.resize(surface_);
        return;
    }
    Application* app = Application::getInstance();
    // launched_ stays false here, so a later size change tries the launch again.
    if (!app || !frame_.getRenderer()) return;
    launched_ = true;
    frame_.launch(*app, surface_);
}

void AndroidPlatform::surfaceLost() {
    if (!ended_) frame_.surfaceLost();
}

bool AndroidPlatform::refresh() {
    if (ended_) return false;
    // True keeps the activity drawing while the game still waits for its first surface size.
    if (!launched_) return true;
    if (frame_.refresh(wallSeconds())) return true;
    end();
    return false;
}

void AndroidPlatform::pointer(long long pointerId, int action, float x, float y) {
    const std::optional<PointerPhase> phase = phaseOf(action);
    if (!launched_ || ended_ || !phase || !std::isfinite(x) || !std::isfinite(y)) return;
    frame_.pointer({pointerId, *phase, Vec2(x, y)});
}

void AndroidPlatform::backKey() {
    if (launched_ && !ended_) frame_.backKey();
}

void AndroidPlatform::background() {
    // A pause before launch is dropped without setting paused_, so the resume that follows it is
    // ignored too and the frame sees only matched pairs.
    if (!launched_ || ended_ || paused_) return;
    paused_ = true;
    frame_.background();
}

void AndroidPlatform::foreground() {
    if (!paused_ || ended_) return;
    paused_ = false;
    frame_.foreground();
}

double AndroidPlatform::wallSeconds() const {
    // A steady clock, so setting the device's time cannot make an interval jump or run backwards;
    // only differences between readings mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The renderer goes while its context is still current (the game ends inside a draw call).
void AndroidPlatform::end() {
    // Reached from both refresh() and the destructor, so the second call must do nothing.
    if (ended_ || !started_) return;
    ended_ = true;
    frame_.surfaceDestroyed();
    removePlatformServices();
}

}  // namespace engine
