// The services every platform installs, in this one sequence, before it launches the
// application: where the assets come from, the random seed, the log, sound, the Java side and
// the settings store. Every platform starts the engine through installPlatformServices and
// installs nothing around it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {

class RuntimeObserver;

struct PlatformServices {
    std::string assetRoot;                      // the assets' folder, when no opener is given
    std::unique_ptr<AssetOpener> assets;        // empty: the folder opener on assetRoot
    std::uint32_t seed = 1;
    LogSink log;                                // empty: warnings and errors go to stderr
    std::unique_ptr<AudioBackend> audio;        // empty: the silent backend
    std::unique_ptr<JavaBackend> java;          // empty: no Java side, every lookup fails
    std::unique_ptr<SettingsBackend> settings;  // empty: a fresh memory store
    RuntimeObserver* runtimeObserver = nullptr;
    // Picture sizes from the asset manifest, files unopened (see TextureCache::setSizesFromManifest).
    bool pictureSizesFromManifest = false;
};

// Resets the run level to a fresh run, then installs every service.
void installPlatformServices(PlatformServices services);
// Ends the run and puts quiet services back: silent sound, no Java side, a memory store and
// the default log.
void removePlatformServices();

}  // namespace engine
