// The outline of a platform backend. A new platform copies this file, renames the class, and
// fills in each place marked "Platform:" with its own calls; everything else (the step and
// the clock, the input rules, the renderer's life, the background) is the engine frame's
// (engine/Platform.h). As it stands it runs the game on no surface with a clock that moves one
// step per refresh, so it is compiled and played by the engine's tests.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Step.h"
#include "engine/platform/Bootstrap.h"

namespace engine {

class BackendTemplate final : public PlatformBackend {
public:
    using StartHook = void (*)(void* environment);

    // Platform: what the program was started with (a surface size, an asset folder).
    BackendTemplate(const Size& surface, std::string assetRoot) : surface_(surface), assetRoot_(std::move(assetRoot)) {}

    // Platform: a monotonic clock in seconds.
    double wallSeconds() const override { return secondsOf(refreshes_); }
    // Platform: the drawing surface's size in pixels.
    Size drawableSize() const override { return surface_; }
    // Platform: swap the buffers (the frame has drawn into them).
    void present() override {}

    // The one start every backend shares, then the loop until the game asks to end (or, here,
    // until `refreshes` have passed). Returns the program's exit code.
    int run(StartHook start, long long refreshes) {
        // 1. Services, filled once; nothing is installed or replaced around them.
        PlatformServices services;
        services.assetRoot = assetRoot_;
        // Platform: services.log, .audio, .java and .settings; an empty one falls back to the
        // engine's quiet default (stderr, silence, no Java side, a memory store).
        installPlatformServices(std::move(services));
        start(nullptr);
        Application* app = Application::getInstance();
        if (!app) {
            removePlatformServices();
            return 1;
        }
        // 2. The surface with the attributes the application asks for.
        app->initSurfaceAttributes();
        // Platform: create it with View::getSurfaceAttributes(), make its GPU context current,
        // then frame_.surfaceCreated(makeRenderer) (false: say why and end). Without a GPU, as
        // here, there is no renderer and nothing is drawn.
        // 3. Launch on the device frame.
        frame_.launch(*app, surface_);
        // 4. Every display refresh. Platform: first hand the events that arrived to frame_
        //    (pointer, wheel, backKey, key, background / foreground, resize, surfaceLost /
        //    surfaceCreated), in device view pixels.
        bool running = true;
        while (running && refreshes_ < refreshes) {
            ++refreshes_;
            running = frame_.refresh(wallSeconds());
        }
        // 5. The end: the renderer goes while its context is current, then the services.
        frame_.surfaceDestroyed();
        removePlatformServices();
        return 0;
    }

    // The engine frame, for what the platform feeds it between refreshes.
    EngineFrame& engineFrame() { return frame_; }

private:
    Size surface_;
    std::string assetRoot_;
    long long refreshes_ = 0;
    EngineFrame frame_{*this};
};

}  // namespace engine
