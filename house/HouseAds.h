// The Java side where there is no Java: a built-in "com/kelvaro/sdk/KelvaroStagekit" with the
// same static methods, showing our own house ads. It keeps what is shown and lays it out on
// the device frame; a platform draws that over the game (the desktop with its renderer, the
// browser as page elements) and hands it the touches and the back key first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"

namespace house {

// Device pixels, origin top left, y down.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
    bool operator==(const Rect&) const = default;
};

enum class Surface { Banner, Rectangle, Icon, MoreGames };

// One picture to draw, stretched over its rectangle.
struct Placed {
    Surface surface;
    const char* picture;
    Rect rect;
};

class HouseAds final : public engine::JavaBackend {
public:
    // NoAdLoaded answers as a device on which no ad has loaded: every method is there, no
    // banner has a height and no ad is ever shown; the more-games page, ours, still opens.
    // Shown shows the house ads.
    enum class Mode { NoAdLoaded, Shown };
    // Where a top or bottom banner is; None when no banner is shown.
    enum class BannerPlace { None, Top, Bottom };

    explicit HouseAds(Mode mode);

    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override;
    void callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                  const std::vector<engine::JavaArg>& args) override;
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature, const std::vector<engine::JavaArg>& args) override;

    Mode getMode() const { return mode_; }
    BannerPlace getBanner() const { return banner_; }
    // The banner's height in device pixels; 0 when none is shown.
    int getBannerHeight() const;
    bool isRectangleShown() const { return rectangleShown_; }
    // The position the game asked for: 0 top, 1 centre, 2 bottom (anything else: centre).
    int getRectanglePosition() const { return rectanglePosition_; }
    bool isIconShown() const { return icon_.width > 0 && icon_.height > 0; }
    const Rect& getIcon() const { return icon_; }
    bool isMoreGamesOpen() const { return moreGamesOpen_; }

    // What is shown, in drawing order, laid out on a device frame of the given size.
    std::vector<Placed> layout(int frameWidth, int frameHeight) const;
    // Where the more-games page's close button answers, on that frame.
    Rect closeButton(int frameWidth, int frameHeight) const;

    // A finger or button going down at a device pixel. True when an ad takes the touch (the
    // game must not get it, nor the rest of it): the open page takes every touch and closes
    // on its close button; a touch on a banner or the icon opens the page.
    bool press(int x, int y, int frameWidth, int frameHeight);
    // The back key: true when it closed the more-games page (the game must not get it).
    bool back();
    void closeMoreGames();

    // Called after every change of what is shown.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void changed();

    Mode mode_;
    BannerPlace banner_ = BannerPlace::None;
    bool rectangleShown_ = false;
    int rectanglePosition_ = 1;
    Rect icon_;
    bool moreGamesOpen_ = false;
    std::function<void()> listener_;
};

}  // namespace house
