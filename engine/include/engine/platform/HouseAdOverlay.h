// The house ads on the desktop, drawn over the finished frame with the renderer (not as scene
// nodes): after Runtime::drawFrame() and before the buffers are swapped,
//     overlay.draw(renderer, drawableWidth, drawableHeight);
// Touches and the back key reach the ads through HouseAds::press and HouseAds::back, which the
// platform offers them before the game.
#pragma once

#include <map>
#include <string>

#include "engine/platform/HouseAds.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace engine::house {

class HouseAdOverlay {
public:
    explicit HouseAdOverlay(const HouseAds& ads);
    ~HouseAdOverlay();
    HouseAdOverlay(const HouseAdOverlay&) = delete;
    HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

    // frame: the drawable size in pixels, the device frame. A picture that does not load is
    // left out.
    void draw(Renderer& renderer, int frameWidth, int frameHeight);

private:
    Texture* picture(const char* name);

    const HouseAds& ads_;
    std::map<std::string, Texture*> pictures_;  // retained; nullptr for a picture that did not load
};

}  // namespace engine::house
