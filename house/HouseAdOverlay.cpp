// Draws what the house ads show, each picture stretched over its place on the frame. The
// pictures are kept for the whole run, as the cache lets go of those no scene holds.
#include "house/HouseAdOverlay.h"

#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace house {

using namespace engine;

HouseAdOverlay::HouseAdOverlay(HouseAds& ads) : ads_(ads) {}

HouseAdOverlay::~HouseAdOverlay() {
    for (auto& [name, texture] : pictures_)
        if (texture) texture->release();
}

Texture* HouseAdOverlay::picture(const char* name) {
    if (auto found = pictures_.find(name); found != pictures_.end()) return found->second;
    Texture* texture = Runtime::get().getTextureCache().addImage(name);
    if (texture) texture->retain();
    pictures_[name] = texture;
    return texture;
}

bool HouseAdOverlay::press(const Vec2& viewPoint, const Size& frame) {
    return ads_.press(int(viewPoint.x), int(viewPoint.y), int(frame.width), int(frame.height));
}

bool HouseAdOverlay::back() {
    return ads_.back();
}

bool HouseAdOverlay::waitsForPicture(const PlatformBackend& backend, const Size& frame) const {
    for (const Placed& placed : ads_.layout(int(frame.width), int(frame.height))) {
        if (!pictures_.contains(placed.picture) && backend.isAssetArriving(placed.picture)) return true;
    }
    return false;
}

void HouseAdOverlay::draw(Renderer& renderer, const Size& frame) {
    for (const Placed& placed : ads_.layout(int(frame.width), int(frame.height))) {
        if (Texture* texture = picture(placed.picture)) {
            const house::Rect& r = placed.rect;
            renderer.drawScreenImage(*texture, engine::Rect(float(r.left), float(r.top), float(r.width), float(r.height)));
        }
    }
}

}  // namespace house
