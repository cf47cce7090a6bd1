// Where a desktop keeps saved progress, and the file store it uses there.
#pragma once

#include <memory>
#include <string>

#include "engine/Settings.h"

namespace engine {

// $XDG_DATA_HOME/quilmore/settings, else ~/.local/share/quilmore/settings; "" when neither
// variable is set.
std::string defaultUserSettingsPath();
// The file store, creating the file's folder on the first save rather than at start.
std::unique_ptr<SettingsBackend> createUserSettingsBackend(const std::string& path);

}  // namespace engine
