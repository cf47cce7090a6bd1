#include "screens/IconAd.h"

#include <algorithm>
#include <cmath>

#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "state/GameState.h"

namespace {
constexpr int kMinimumBannerHeight = 20;
constexpr float kIconSize = 100.0f;
constexpr int kFrameZOrder = 100;
}  // namespace

float iconAdY(int designY, int bannerHeight, float deviceHeight, float sy) {
    float bannerShare = 0.0f;
    if (deviceHeight > 0.0f && std::isfinite(deviceHeight)) {
        // The product is an integer, as the layout gives it; 64 bits so that a huge banner
        // answer cannot overflow it.
        const long long lowered = static_cast<long long>(designY) * bannerHeight;
        bannerShare = std::clamp(float(lowered) / deviceHeight, 0.0f, float(std::max(designY, 0)));
    }
    return sy * (float(designY) - bannerShare);
}

engine::Sprite* showFramedIconAd(engine::Node* layer, const engine::Vec2& framePoint, int iconX, int iconY) {
    if (!Kelvaro::isIconADLoaded() || Kelvaro::getBannerHeight() <= kMinimumBannerHeight) {
        return nullptr;
    }
    const Placement placement = Placement::current();
    engine::Sprite* frame = addSprite(layer, "Frame.png", "iconFrame", placement.at(framePoint.x, framePoint.y),
                                      placement.s, placement.s, kFrameZOrder);
    // The banner height is asked for again: the icon goes where the banner is now.
    const int bannerHeight = Kelvaro::getBannerHeight();
    Kelvaro::showIconAd(float(iconX) * placement.sx,
                        iconAdY(iconY, bannerHeight, Device_Resosultion_Height, placement.sy), kIconSize,
                        kIconSize);
    return frame;
}
