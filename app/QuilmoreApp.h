// The application object: start-up, background and foreground, and the banner fitting that
// every screen shares.
#pragma once

#include <functional>
#include <memory>

#include "engine/Application.h"
#include "engine/Node.h"

class QuilmoreApp : public engine::Application {
public:
    QuilmoreApp() = default;
    ~QuilmoreApp() override;

    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Restarts the music if it stopped, and squeezes the layer below a top banner once the
    // banner's height is known.
    static void GetBannerHeight(engine::Layer* layer);
    // The action every screen runs on its layer: GetBannerHeight every second, for ever.
    static void repeatBannerFitting(engine::Layer* layer);
    // What every screen under the banner does at set-up: GetBannerHeight now, then every second.
    static void fitUnderBanner(engine::Layer* layer);

    // Builds the first scene instead of the splash (the simulator's chosen start screen);
    // an empty factory restores the splash.
    using SceneFactory = std::function<engine::Scene*()>;
    static void setFirstSceneFactory(SceneFactory factory);
};

// The native start hook: the platform calls it once when the game's library starts.
// It logs its own name under the tag "main" and creates the application object.
extern "C" void quilmore_native_start(void* javaEnvironment);

// The application object the start hook made, or nullptr.
QuilmoreApp* quilmoreApplication();
