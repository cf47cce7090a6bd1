// Where a desktop keeps saved progress, and the file store it uses there.
#pragma once

#include <memory>
#include <string>

#include "engine/Settings.h"

namespace engine {

// $XDG_DATA_HOME/<folder>/settings, else ~/.local/share/<folder>/settings; "" when neither
// variable is set. The folder is the application's own.
std::string defaultUserSettingsPath(const std::string& folder);
// The file store, creating the file's folder on the first save rather than at start.
std::unique_ptr<SettingsBackend> createUserSettingsBackend(const std::string& path);

}  // namespace engine
