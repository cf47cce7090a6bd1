// The page's files as the engine's assets.
#pragma once

#include <memory>

#include "engine/Assets.h"

namespace engine::web {

// Reads the files the page has received (Module.assetFiles, by name); one still on its way is
// not there yet.
std::unique_ptr<AssetOpener> createPageAssetOpener();

}  // namespace engine::web
