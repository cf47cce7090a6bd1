// The game in a browser: the browser's services with the house ads as the Java side, the
// native start hook, then the same plain frame loop as on every platform, handed to the
// browser's display refresh; the ads, and the notice that progress cannot be saved, are drawn
// into the canvas over the game.
#include <emscripten.h>

#include <memory>

#include "app/AppNames.h"
#include "app/PlayerNotice.h"
#include "app/QuilmoreApp.h"
#include "app/web/PageDump.h"
#include "engine/Runtime.h"
#include "engine/platform/Bootstrap.h"
#include "engine/platform/Web.h"
#include "house/HouseAdCalls.h"
#include "house/HouseAdOverlay.h"
#include "house/HouseAds.h"
#include "state/ShareHook.h"

int main() {
    static engine::WebPlatform platform("#game");
    static house::HouseAds ads(engine::WebPlatform::pageShowsAds() ? house::HouseAds::Mode::Shown
                                                                   : house::HouseAds::Mode::NoAdLoaded);
    static house::HouseAdOverlay overlay(ads);
    engine::PlatformServices services = platform.services(kAppStorePrefix);
    services.java = std::make_unique<house::HouseAdCalls>(ads);
    engine::installPlatformServices(std::move(services));
    static PlayerNotice notice;
    static NoSavingNotice noSaving(notice);
    engine::Settings::setObserver(&noSaving);
    setShareHandler([](const std::string& text) { EM_ASM({ Module.page.share(UTF8ToString($0)); }, text.c_str()); });
    quilmore_native_start(nullptr);
    platform.launch(*quilmoreApplication());
    platform.engineFrame().setOverlay(&overlay);
    // The notice ages with the game's steps, as on the desktop.
    platform.engineFrame().setAfterDraw([shownAt = 0LL]() mutable {
        const long long steps = platform.engineFrame().getStepCount();
        notice.advance(steps - shownAt);
        shownAt = steps;
        if (engine::Renderer* renderer = engine::Runtime::get().getRenderer()) notice.draw(*renderer);
    });
    engine::runFrameLoop([] { return platform.refresh(); });
}
