// One texture per picture name, retained by the cache while something uses it; a damaged
// picture the asset manifest knows becomes a plain placeholder of its recorded size. Sizes come
// from the picture's header, or from the manifest where the platform never decodes pictures.
#include "base/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "sprite/PngImage.h"

namespace engine {

Texture* TextureCache::addImage(const std::string& fileName) {
    return load(fileName, false);
}

Texture* TextureCache::load(const std::string& fileName, bool quiet) {
    if (Texture* cached = getTextureForKey(fileName)) return cached;
    if (sizesFromManifest_) {
        const detail::AssetRecord* record = detail::findAssetRecord(fileName);
        if (record && record->width > 0 && Assets::size(fileName) == record->bytes) {
            Texture* texture = new Texture(fileName, true, record->width, record->height);
            textures_[fileName] = texture;
            return texture;
        }
    }
    // A missing picture is looked for again next time (it may appear), but reported only once.
    auto bytes = Assets::read(fileName, detail::kPngHeaderProbeBytes);
    auto size = bytes ? detail::readPngSize(*bytes) : std::nullopt;
    // Long chunks before the pixel data: the whole file holds the header for sure.
    if (!size && bytes && bytes->size() == detail::kPngHeaderProbeBytes) {
        bytes = Assets::read(fileName);
        size = bytes ? detail::readPngSize(*bytes) : std::nullopt;
    }
    bool readable = true;
    // One on its way is neither reported nor a placeholder: it is taken once it is in.
    if (!size && (quiet || Assets::isArriving(fileName))) return nullptr;
    if (!size) {
        if (!missing_[fileName]) {
            missing_[fileName] = true;
            log(LogPriority::Warning, "Assets", "missing or unreadable picture " + fileName);
        }
        // A picture the manifest knows keeps its size, so what shows it stays where it is and
        // can still be touched; it draws plain.
        const detail::AssetRecord* record = detail::findAssetRecord(fileName);
        if (!record || record->width == 0) return nullptr;
        readable = false;
        size = detail::PictureSize{record->width, record->height};
    }
    Texture* texture = new Texture(fileName, readable, size->width, size->height);
    textures_[fileName] = texture;
    return texture;
}

Texture* TextureCache::addPixels(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return nullptr;
    if (Texture* old = getTextureForKey(name)) old->release();
    Texture* texture = new Texture(name, width, height, std::move(rgba));
    textures_[name] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto found = textures_.find(fileName);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [name, texture] : textures_) texture->release();
    textures_.clear();
    missing_.clear();
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

}  // namespace engine
