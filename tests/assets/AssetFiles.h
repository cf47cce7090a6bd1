// Reading the generated assets in tests: raw bytes and decoded pictures.
#pragma once

#include <string>
#include <vector>

namespace assettest {

std::string assetPath(const std::string& name);
bool assetExists(const std::string& name);
std::vector<unsigned char> readAsset(const std::string& name);

// A decoded picture, always as 8-bit RGBA rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};
// Decodes a PNG asset; an empty image when it is missing or broken.
Image loadPicture(const std::string& name);

}  // namespace assettest
