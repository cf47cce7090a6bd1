// The browser platform: a WebGL canvas filling the page, touches and the mouse as one touch,
// Escape and the browser's back as the back key, the page being hidden as the background,
// and asset files that arrive while the game already runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Platform.h"
#include "engine/platform/Bootstrap.h"

namespace engine {

class WebPlatform final : public PlatformBackend {
public:
    // canvasSelector: the page's canvas ("#game").
    explicit WebPlatform(const char* canvasSelector);
    ~WebPlatform() override;

    // The browser's backends: the files the page receives as the assets, Web Audio and
    // localStorage (keys prefixed storePrefix); the Java side is the application's (the house
    // ads).
    PlatformServices services(const char* storePrefix) const;

    // Sizes the canvas to the page, creates the WebGL context and launches the application.
    void launch(Application& app);
    // One display refresh: the fixed steps the wall clock calls for, then one drawing.
    // Returns false once the game asked to end.
    bool refresh();
    // The engine frame the page drives (an overlay over the game is set on it).
    EngineFrame& engineFrame() { return engine_; }
    // True when the page's address asks for the house ads (?ads=1).
    static bool pageShowsAds();

    double wallSeconds() const override;
    Size drawableSize() const override;
    void present() override;
    bool isAssetArriving(const std::string& name) const override;
    void showWaiting(bool waiting) override;

    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // The canvas and what the page's events need of it.
    struct Page;
    Page& page() { return *page_; }

private:
    std::unique_ptr<Page> page_;
    EngineFrame engine_{*this};
};

// Runs iteration once per display refresh until it returns false: the browser's stand-in for
// `while (iteration()) {}`, which a page cannot block in. Does not return.
[[noreturn]] void runFrameLoop(std::function<bool()> iteration);

}  // namespace engine
