// PNG pictures in memory: the size from the header alone, and the RGBA pixels on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::detail {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Enough for the chunks before the pixel data of nearly every PNG (the header, a palette and its
// transparency); a picture with more before its pixels is read whole.
inline constexpr std::size_t kPngHeaderProbeBytes = 4 * 1024;

// Larger pictures are treated as unreadable rather than trusted with a huge allocation.
inline constexpr int kMaxPictureSide = 16384;

// The size in the PNG header (the chunks before the pixel data suffice); nullopt for anything
// but a PNG of sane dimensions.
std::optional<PictureSize> readPngSize(const std::vector<unsigned char>& bytes);
// Decodes to 8-bit RGBA, rows top to bottom; empty when the data cannot be decoded.
std::vector<std::uint8_t> decodePngRgba(const std::vector<unsigned char>& bytes, PictureSize expected);

}  // namespace engine::detail
