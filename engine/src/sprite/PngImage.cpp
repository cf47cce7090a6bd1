#include "sprite/PngImage.h"

#include <cstring>

// The decoder stays private to this file so other targets may bring their own copy.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine::detail {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool hasPngSignature(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool fitsInt(std::size_t size) {
    return size <= static_cast<std::size_t>(INT32_MAX);
}

}  // namespace

std::optional<PictureSize> readPngSize(const std::vector<unsigned char>& bytes) {
    if (!hasPngSignature(bytes) || !fitsInt(bytes.size())) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return std::nullopt;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return std::nullopt;
    return PictureSize{width, height};
}

std::vector<std::uint8_t> decodePngRgba(const std::vector<unsigned char>& bytes, PictureSize expected) {
    if (!readPngSize(bytes)) return {};
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) return {};
    std::vector<std::uint8_t> rgba;
    if (width == expected.width && height == expected.height)
        rgba.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(pixels);
    return rgba;
}

}  // namespace engine::detail
