// Pictures loaded ahead of the scene that shows them, handed to the renderer to get ready.
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace engine {

UpcomingPictures::UpcomingPictures(const std::vector<std::string>& fileNames) {
    Renderer* renderer = Runtime::get().getRenderer();
    // Without a renderer the list stays empty and nothing is loaded.
    if (!renderer) return;
    for (const std::string& name : fileNames) {
        Texture* texture = Runtime::get().getTextureCache().load(name, true);
        if (!texture) continue;
        // Each entry holds one reference of its own, which releaseAll() gives back. A name listed
        // twice is retained twice and released twice.
        texture->retain();
        textures_.push_back(texture);
        renderer->preparePicture(*texture);
    }
}

UpcomingPictures::UpcomingPictures(UpcomingPictures&& other) noexcept : textures_(std::move(other.textures_)) {
    // A moved-from vector is only promised to be valid, not empty. Clearing it keeps the other
    // object's destructor from releasing references that now belong here.
    other.textures_.clear();
}

UpcomingPictures& UpcomingPictures::operator=(UpcomingPictures&& other) noexcept {
    if (this != &other) {
        // The references held so far go first, since the assignment below overwrites the only
        // pointers to them.
        releaseAll();
        textures_ = std::move(other.textures_);
        other.textures_.clear();
    }
    return *this;
}

UpcomingPictures::~UpcomingPictures() {
    releaseAll();
}

void UpcomingPictures::releaseAll() {
    for (Texture* texture : textures_) texture->release();
    textures_.clear();
}

}  // namespace engine
