// Progress indicators: a sprite shown in part, by a bar or a radial sweep.
#include "engine/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/Renderer.h"

namespace engine {

ProgressBar* ProgressBar::create(Sprite* sprite) {
    ProgressBar* bar = new (std::nothrow) ProgressBar();
    if (!bar || !bar->init()) {
        delete bar;
        return nullptr;
    }
    // A bar without a picture still behaves as a node of size 0.
    if (!sprite) sprite = Sprite::create();
    if (sprite) {
        sprite->retain();
        bar->sprite_ = sprite;
        bar->setContentSize(sprite->getContentSize());
    }
    bar->autorelease();
    return bar;
}

void ProgressBar::setPercentage(float percent) {
    percentage_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_) sprite_->setOpacity(opacity);
}

void ProgressBar::draw(Renderer& renderer, const Transform& world, const Transform&) const {
    if (sprite_ && sprite_->getTexture()) renderer.drawProgressBar(*this, *sprite_, world);
}

void ProgressBar::needPictures(Renderer& renderer) const {
    if (sprite_) sprite_->needPictures(renderer);
}

ProgressBar::~ProgressBar() {
    if (sprite_) sprite_->release();
}

}  // namespace engine
