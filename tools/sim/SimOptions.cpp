/*
 * Resolves the asset folder and checks a run's options in turn, stopping at the first one that
 * cannot be used. The message is optional: a null error still gives the same answer.
 */
#include "tools/sim/SimOptions.h"

#include <filesystem>

#include "state/GameStateFields.h"
#include "tools/sim/SimScreens.h"

std::string simAssetFolder(const SimOptions& options) {
    return options.assets.empty() ? std::string(QUILMORE_ASSET_DIR) : options.assets;
}

bool checkSimOptions(const SimOptions& options, std::string* error) {
    auto refuse = [error](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (!options.startClass.empty() && !isStartScreen(options.startClass)) {
        return refuse("unknown start class '" + options.startClass + "'");
    }
    for (const auto& [name, value] : options.sets) {
        if (!parseGameState(name, value, error)) {
            return false;
        }
    }
    if (!std::filesystem::is_directory(simAssetFolder(options))) {
        return refuse("no asset folder '" + simAssetFolder(options) + "'");
    }
    if (!options.settingsFile.empty()) {
        // A bare name such as save.json has an empty parent path, which is no directory; made
        // absolute first, its parent is the current folder.
        const std::filesystem::path folder = std::filesystem::absolute(options.settingsFile).parent_path();
        if (!std::filesystem::is_directory(folder)) {
            return refuse("no folder for settings file '" + options.settingsFile + "'");
        }
    }
    // Negating the whole test also refuses NaN, for which both comparisons are false.
    if (!(options.frame.width >= 1.0f && options.frame.height >= 1.0f)) {
        return refuse("frame size must be positive");
    }
    return true;
}
