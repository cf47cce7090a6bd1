// PNG files of read-back frames.
#include "engine/render/Gles2Renderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine {

bool writePng(const std::string& path, const Image& image, std::string* error) {
    const std::size_t expected = std::size_t(std::max(image.width, 0)) * std::size_t(std::max(image.height, 0)) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        if (error) *error = "no picture to write to " + path;
        return false;
    }
    // Rows unfiltered and the quickest deflate: the game's flat colours compress about as well
    // (often better) as with a filter picked per row, in well under half the time.
    stbi_write_force_png_filter = 0;
    stbi_write_png_compression_level = 1;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
