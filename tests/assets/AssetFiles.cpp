// Asset reading for the tests; the only place stb_image is compiled.
#include "AssetFiles.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace assettest {

// Asset names become paths under one fixed directory, and pictures are decoded from the bytes
// readAsset returns, so both readers share one way to the file.
std::string assetPath(const std::string& name) { return std::string(QUILMORE_ASSET_DIR) + "/" + name; }

bool assetExists(const std::string& name) {
    std::error_code ec;
    // With ec passed, a missing file gives false instead of throwing; a zero-length file also
    // counts as absent.
    return std::filesystem::is_regular_file(assetPath(name), ec) && std::filesystem::file_size(assetPath(name), ec) > 0;
}

std::vector<unsigned char> readAsset(const std::string& name) {
    std::ifstream in(assetPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Image loadPicture(const std::string& name) {
    const std::vector<unsigned char> bytes = readAsset(name);
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &image.width, &image.height, &channels, 4);
    // A fresh Image is returned because the decoder may already have written width and height.
    if (!data) return {};
    // Four channels were requested, so a 2 x 3 picture copies 24 bytes whatever the file stores.
    image.rgba.assign(data, data + std::size_t(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace assettest
