// The PNG header reader and decoder: any bytes give no size, or a size whose decode is either
// empty or exactly that many RGBA pixels.
#include <cstdint>
#include <vector>

#include "sprite/PngImage.h"

namespace {

// Bigger pictures are read for their size only, so one input cannot take gigabytes to decode.
constexpr long long kLargestDecoded = 2048 * 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const auto picture = engine::detail::readPngSize(bytes);
    if (!picture) return 0;
    if (picture->width < 1 || picture->height < 1 || picture->width > engine::detail::kMaxPictureSide ||
        picture->height > engine::detail::kMaxPictureSide) {
        __builtin_trap();
    }
    if (1LL * picture->width * picture->height > kLargestDecoded) return 0;
    const auto pixels = engine::detail::decodePngRgba(bytes, *picture);
    if (!pixels.empty() && pixels.size() != std::size_t(picture->width) * std::size_t(picture->height) * 4) __builtin_trap();
    return 0;
}
