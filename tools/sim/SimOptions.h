// How a run of the game is set up, whichever program plays it: assets, device frame, settings
// file, random seed, first screen and game-state sets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "state/CalendarDate.h"

struct SimOptions {
    std::string assets;                 // "" = the build's generated assets
    engine::Size frame{768.0f, 1024.0f};
    std::string settingsFile;           // "" = a fresh in-memory store
    std::uint32_t seed = 1;
    std::string startClass;             // "" = the splash, as on a device
    std::vector<std::pair<std::string, std::string>> sets;  // game-state NAME=VALUE before the first screen
    std::optional<CalendarDate> date;   // the local date the game reads; none = the clock's
    bool unrounded = false;             // floats in the trace as computed, not to 3 decimals
    // Picture sizes from the asset manifest, the files left unopened; off, each picture's header
    // is read, as a platform that draws does.
    bool pictureSizesFromManifest = true;
};

// The asset folder the options name, else the build's generated assets.
std::string simAssetFolder(const SimOptions& options);

// Checks what a run would refuse (an unknown start class, a bad game-state name or value, a
// missing asset folder, a settings file in a missing folder, an empty frame) without running
// anything; false with a message.
bool checkSimOptions(const SimOptions& options, std::string* error = nullptr);
