// The asset manifest the generator writes beside the assets: every file's name, size in bytes
// and SHA-256, and for pictures their size in pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::detail {

inline constexpr const char* kAssetManifestName = "manifest.txt";

struct AssetRecord {
    std::uint64_t bytes = 0;
    std::string_view sha256;  // 64 lower-case hex digits, in the manifest's text
    int width = 0;            // pixels; 0 for anything but a picture
    int height = 0;
};

// Sorted by name; names and digests are views into the text they were read from.
using AssetRecords = std::vector<std::pair<std::string_view, AssetRecord>>;

// The first line is "quilmore-assets 1"; then one line per file, fields separated by tabs:
// name, bytes, sha256, and WxH for a picture or "-". nullopt when any line is wrong or a name
// comes twice.
std::optional<AssetRecords> parseAssetManifest(std::string_view text);

// The record of an asset in the manifest of the asset folder (read when the folder is set), or
// nullptr when the folder has no manifest or the manifest does not name it.
const AssetRecord* findAssetRecord(std::string_view name);

}  // namespace engine::detail
