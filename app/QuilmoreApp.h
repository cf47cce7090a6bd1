// The application object: start-up, background and foreground. Its banner fitting
// (GetBannerHeight) is the kit's, which every screen shares.
#pragma once

#include <functional>
#include <memory>

#include "engine/Application.h"
#include "engine/Node.h"
#include "kit/BannerFitting.h"

class QuilmoreApp : public engine::Application, public BannerFitting {
public:
    QuilmoreApp() = default;
    ~QuilmoreApp() override;

    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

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
