// Textures: sized from the picture header at load, decoded only when a renderer asks, and
// decoded pixels dropped once the renderer has uploaded them (it decodes again through the
// asset opener when it rebuilds).
#include "engine/Sprite.h"

#include <utility>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "sprite/PngImage.h"

namespace engine {
namespace {

// What a picture that cannot be shown draws as: opaque mid grey.
std::vector<std::uint8_t> plainPixels(int width, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 128);
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
    return pixels;
}

}  // namespace

Texture::Texture(std::string fileName, bool readable, int width, int height)
    : fileName_(std::move(fileName)), readable_(readable), width_(width), height_(height) {}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : fileName_(std::move(name)), readable_(false), width_(width), height_(height), decoded_(true),
      pixels_(std::move(pixels)), made_(true) {}

Texture::~Texture() {
    if (holder_) holder_->textureDestroyed(*this);
}

void Texture::setRendererHandle(TextureHolder* holder, std::uintptr_t handle) {
    holder_ = holder;
    handle_ = holder ? handle : 0;
}

void Texture::releasePixels() {
    if (made_) return;
    pixels_ = {};
    decoded_ = false;
}

std::optional<std::vector<unsigned char>> Texture::readFile() const {
    if (!readable_) return std::nullopt;
    return Assets::read(fileName_);
}

std::vector<std::uint8_t> Texture::takePixels() {
    if (made_) return pixels_;
    getPixels();
    decoded_ = false;
    return std::exchange(pixels_, {});
}

const std::vector<std::uint8_t>& Texture::getPixels() {
    if (decoded_) return pixels_;
    decoded_ = true;
    // The file may have changed since load; a picture of another size counts as undecodable.
    // A placeholder (no file) was reported when it was made.
    if (!readable_) return pixels_ = plainPixels(width_, height_);
    if (auto bytes = Assets::read(fileName_)) pixels_ = detail::decodePngRgba(*bytes, {width_, height_});
    if (pixels_.empty()) {
        log(LogPriority::Warning, "Assets", "cannot decode picture " + fileName_);
        pixels_ = plainPixels(width_, height_);
    }
    return pixels_;
}

}  // namespace engine
