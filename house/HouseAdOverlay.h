// The house ads drawn over the finished frame with the renderer (not as scene nodes): the
// engine frame draws it after the scene and offers it touches and the back key before the
// game (engine/Platform.h).
#pragma once

#include <map>
#include <string>

#include "engine/Platform.h"
#include "house/HouseAds.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace house {

class HouseAdOverlay final : public engine::ScreenOverlay {
public:
    explicit HouseAdOverlay(HouseAds& ads);
    ~HouseAdOverlay() override;
    HouseAdOverlay(const HouseAdOverlay&) = delete;
    HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

    // A touch on an ad opens the more-games page; the open page takes every touch.
    bool press(const engine::Vec2& viewPoint, const engine::Size& frame) override;
    bool back() override;
    // frame: the drawable size in pixels, the device frame. A picture that does not load is
    // left out.
    void draw(engine::Renderer& renderer, const engine::Size& frame) override;
    // A picture of what is shown now that has not been loaded and is still on its way.
    bool waitsForPicture(const engine::PlatformBackend& backend, const engine::Size& frame) const override;
    // The more-games page covers the game while it is open.
    bool coversGame() const override { return ads_.isMoreGamesOpen(); }

private:
    engine::Texture* picture(const char* name);

    HouseAds& ads_;
    std::map<std::string, engine::Texture*> pictures_;  // retained; nullptr for a picture that did not load
};

}  // namespace house
