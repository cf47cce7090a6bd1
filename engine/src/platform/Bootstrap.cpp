// Installing and removing the engine's process-wide services in one order for every platform.
#include "engine/platform/Bootstrap.h"

#include "engine/Assets.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace engine {

void installPlatformServices(PlatformServices services) {
    Runtime::reset();
    seedRandom(services.seed);
    if (services.assets) {
        Assets::setOpener(std::move(services.assets));
    } else {
        Assets::setRoot(services.assetRoot);
    }
    if (services.log) {
        setLogSink(std::move(services.log));
    } else {
        resetLogSink();
    }
    Audio::setBackend(std::move(services.audio));
    JavaBridge::setBackend(std::move(services.java));
    // The store's own values are loaded now; nobody watches them being read.
    Settings::setObserver(nullptr);
    Settings::setBackend(std::move(services.settings));
    Runtime::get().setObserver(services.runtimeObserver);
    Runtime::get().getTextureCache().setSizesFromManifest(services.pictureSizesFromManifest);
}

void removePlatformServices() {
    Runtime::get().setObserver(nullptr);
    Settings::setObserver(nullptr);
    Runtime::reset();
    Runtime::get().getTextureCache().setSizesFromManifest(false);
    Settings::setBackend(nullptr);
    JavaBridge::setBackend(nullptr);
    Audio::setBackend(nullptr);
    resetLogSink();
}

}  // namespace engine
