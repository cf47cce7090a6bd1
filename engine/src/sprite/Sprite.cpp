// Sprites: nodes that show a cached texture; without one they are empty nodes of size 0.
#include "engine/Sprite.h"

#include <new>

#include "engine/Renderer.h"
#include "engine/Runtime.h"

namespace engine {

// Shows a texture it holds one reference to, taking its content size from it. Both ways of setting
// a picture end in setTexture(Texture*), and drawing does nothing while there is no texture.
Sprite* Sprite::create(const std::string& fileName) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(fileName);
    return sprite;
}

Sprite* Sprite::create() {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

void Sprite::setTexture(Texture* texture) {
    // Retained before the old one is released, so setting the same texture again cannot drop its
    // last reference in between.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    fileName_ = texture ? texture->getFileName() : "";
    setContentSize(texture ? texture->getContentSize() : Size());
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(Runtime::get().getTextureCache().addImage(fileName));
    // Set again because the call above leaves the name empty when no texture came back; this way
    // the requested name is kept.
    fileName_ = fileName;
}

void Sprite::draw(Renderer& renderer, const Transform& world, const Transform&) const {
    if (texture_) renderer.drawSprite(*this, world);
}

void Sprite::needPictures(Renderer& renderer) const {
    if (texture_) renderer.needPicture(*texture_);
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

}  // namespace engine
