#include "sprite/PngImage.h"

#include <algorithm>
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

std::uint32_t readU32(const unsigned char* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// The chunks as the decoder may safely see them, or nullopt. The decoder sizes its buffer for
// pixel data from what a data chunk claims before it looks for the bytes, so a chunk running
// past the end could make it ask for gigabytes: such a file is refused (the decoder would fail
// on it anyway). It also copies an empty first data chunk into a buffer it has not made yet (a
// null pointer given to memcpy); empty data chunks hold nothing, so they are left out.
std::optional<std::vector<unsigned char>> checkedDataChunks(const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> kept(bytes.begin(), bytes.begin() + sizeof kPngSignature);
    std::size_t at = sizeof kPngSignature;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = readU32(&bytes[at]);
        const bool data = std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
        if (data && length > bytes.size() - at - 8) return std::nullopt;
        const std::size_t end = std::min<std::size_t>(bytes.size(), at + 12 + std::size_t(length));
        if (length != 0 || !data) kept.insert(kept.end(), bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(end));
        at = end;
    }
    kept.insert(kept.end(), bytes.begin() + std::ptrdiff_t(std::min(at, bytes.size())), bytes.end());
    return kept;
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
    const auto chunks = checkedDataChunks(bytes);
    if (!chunks) return {};
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(chunks->data(), static_cast<int>(chunks->size()), &width, &height, &channels, 4);
    if (!pixels) return {};
    std::vector<std::uint8_t> rgba;
    if (width == expected.width && height == expected.height)
        rgba.assign(pixels, pixels + std::size_t(width) * std::size_t(height) * 4);
    stbi_image_free(pixels);
    return rgba;
}

}  // namespace engine::detail
