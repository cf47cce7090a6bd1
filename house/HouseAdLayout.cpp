// Where the house ads go on a device frame, and which touches they take.
#include <algorithm>
#include <cmath>

#include "house/HouseAdArt.h"
#include "house/HouseAds.h"

namespace house {

using namespace engine;
namespace {

int round(double v) { return static_cast<int>(std::lround(v)); }

// A picture of w x h at the largest size that fits the box, centred in it.
Rect fitted(double w, double h, double left, double top, double boxWidth, double boxHeight) {
    const double scale = std::min(boxWidth / w, boxHeight / h);
    return Rect{round(left + (boxWidth - w * scale) / 2), round(top + (boxHeight - h * scale) / 2),
                round(w * scale), round(h * scale)};
}

Rect bannerRect(HouseAds::BannerPlace place, int frameWidth, int frameHeight) {
    const int top = place == HouseAds::BannerPlace::Top ? 0 : frameHeight - kBannerStripHeight;
    return fitted(kBannerWidth, kBannerHeight, 0, top, frameWidth, kBannerStripHeight);
}

// At most four fifths of the width. Position 1, the one the game asks for, hangs below the
// top banner's strip and ends at 40 % of the height, above the loading screen's title and the
// exit pop-up's panel, which both start lower; position 2 mirrors it at the bottom.
Rect rectangleRect(int position, int frameWidth, int frameHeight) {
    const double margin = std::max(frameHeight * 0.05, double(kBannerStripHeight));
    const double height =
        std::min(frameWidth * 0.8 * kRectangleHeight / kRectangleWidth, frameHeight * kRectangleBottom - margin);
    const double width = height * kRectangleWidth / kRectangleHeight;
    const double top = position == 2 ? frameHeight - margin - height : margin;
    return Rect{round((frameWidth - width) / 2), round(top), round(width), round(height)};
}

Rect pageRect(int frameWidth, int frameHeight) {
    return fitted(kMoreGamesWidth, kMoreGamesHeight, 0, 0, frameWidth, frameHeight);
}

}  // namespace

std::vector<Placed> HouseAds::layout(int frameWidth, int frameHeight) const {
    std::vector<Placed> shown;
    if (banner_ != BannerPlace::None)
        shown.push_back({Surface::Banner, kBannerPicture, bannerRect(banner_, frameWidth, frameHeight)});
    if (rectangleShown_)
        shown.push_back(
            {Surface::Rectangle, kRectanglePicture, rectangleRect(rectanglePosition_, frameWidth, frameHeight)});
    if (isIconShown()) shown.push_back({Surface::Icon, kIconPicture, icon_});
    if (moreGamesOpen_) shown.push_back({Surface::MoreGames, kMoreGamesPicture, pageRect(frameWidth, frameHeight)});
    return shown;
}

Rect HouseAds::closeButton(int frameWidth, int frameHeight) const {
    const Rect page = pageRect(frameWidth, frameHeight);
    const double scale = double(page.width) / kMoreGamesWidth;
    // A little larger than the drawn button, as a finger is.
    const double reach = kCloseRadius * 1.25 * scale;
    return Rect{round(page.left + kCloseX * scale - reach), round(page.top + kCloseY * scale - reach),
                round(2 * reach), round(2 * reach)};
}

bool HouseAds::press(int x, int y, int frameWidth, int frameHeight) {
    if (moreGamesOpen_) {
        if (closeButton(frameWidth, frameHeight).contains(x, y)) closeMoreGames();
        return true;
    }
    const std::vector<Placed> shown = layout(frameWidth, frameHeight);
    const bool onAd = std::any_of(shown.begin(), shown.end(), [&](const Placed& p) { return p.rect.contains(x, y); });
    if (onAd) {
        moreGamesOpen_ = true;
        changed();
    }
    return onAd;
}

}  // namespace house
