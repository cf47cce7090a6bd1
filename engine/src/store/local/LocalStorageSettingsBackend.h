// The settings store in the browser's localStorage, one entry per key under a prefix.
#pragma once

#include <memory>
#include <string>

#include "engine/Settings.h"

namespace engine {

// Keys are stored as prefix + key. A storage that is missing, full or refuses access leaves
// the values of this visit in memory and says so once in the console.
std::unique_ptr<SettingsBackend> createLocalStorageSettingsBackend(const std::string& prefix);

}  // namespace engine
