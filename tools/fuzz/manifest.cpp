// The asset manifest: any text reads as no manifest or records with sane picture sizes.
#include <cstdint>
#include <string_view>

#include "base/AssetManifest.h"
#include "sprite/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto records = engine::detail::parseAssetManifest(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!records) return 0;
    for (const auto& [name, record] : *records) {
        const bool picture = record.width > 0;
        if (name.empty() || record.sha256.size() != 64 || picture != (record.height > 0) ||
            record.width > engine::detail::kMaxPictureSide || record.height > engine::detail::kMaxPictureSide) {
            __builtin_trap();
        }
    }
    return 0;
}
