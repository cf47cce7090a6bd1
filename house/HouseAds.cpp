// The built-in Java side: the methods the game may look up, and what each call shows.
#include "house/HouseAds.h"

#include <tuple>
#include <variant>
#include <vector>

#include "house/HouseAdArt.h"
#include "kit/KelvaroMethods.h"

namespace house {

using namespace engine;
namespace {

// The game passes ints only; a call with anything else counts as one without arguments.
std::vector<int> intsOf(const std::vector<JavaArg>& args) {
    std::vector<int> ints;
    for (const JavaArg& arg : args) {
        const int* value = std::get_if<int>(&arg);
        if (!value) return {};
        ints.push_back(*value);
    }
    return ints;
}

}  // namespace

HouseAds::HouseAds(Mode mode) : mode_(mode) {}

bool HouseAds::hasStaticMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature) {
    if (classPath != kelvaro::kJavaClass) return false;
    for (const kelvaro::Method& known : kelvaro::kMethods)
        if (method == known.name && signature == known.signature) return true;
    return false;
}

void HouseAds::callVoid(const std::string&, const std::string& method, const std::string&,
                        const std::vector<JavaArg>& javaArgs) {
    const std::vector<int> args = intsOf(javaArgs);
    // The more-games page is our own, not an ad: it opens with or without ads.
    if (kelvaro::is(method, kelvaro::kMoreApps)) {
        if (!moreGamesOpen_) {
            moreGamesOpen_ = true;
            changed();
        }
        return;
    }
    // With no ad loaded, nothing else ever shows; an interstitial, the alert ad and the icon
    // ad in the Java side's own way are never ready.
    if (mode_ != Mode::Shown) return;
    const auto shown = std::tie(banner_, rectangleShown_, rectanglePosition_, icon_, moreGamesOpen_);
    const auto was = std::make_tuple(banner_, rectangleShown_, rectanglePosition_, icon_, moreGamesOpen_);
    if (kelvaro::is(method, kelvaro::kBannerAdTop)) {
        banner_ = BannerPlace::Top;
    } else if (kelvaro::is(method, kelvaro::kBannerAdBottom)) {
        banner_ = BannerPlace::Bottom;
    } else if (kelvaro::is(method, kelvaro::kHideBanner)) {
        banner_ = BannerPlace::None;
    } else if (kelvaro::is(method, kelvaro::kShowRectangleBanner) && args.size() == 1) {
        rectangleShown_ = true;
        rectanglePosition_ = args[0] >= 0 && args[0] <= 2 ? args[0] : 1;
    } else if (kelvaro::is(method, kelvaro::kRectangleBannerHide)) {
        rectangleShown_ = false;
    } else if (kelvaro::is(method, kelvaro::kShowIconAd) && args.size() == 4) {
        const bool sized = args[2] > 0 && args[3] > 0;
        icon_ = sized ? Rect{args[0], args[1], args[2], args[3]} : Rect{};
    }
    if (shown != was) changed();
}

std::optional<std::string> HouseAds::callString(const std::string&, const std::string& method,
                                                const std::string&, const std::vector<JavaArg>&) {
    if (kelvaro::is(method, kelvaro::kBannerHeight)) return std::to_string(getBannerHeight());
    if (kelvaro::is(method, kelvaro::kIsIconLoaded)) return mode_ == Mode::Shown ? "YES" : "NO";
    return "NO";
}

int HouseAds::getBannerHeight() const {
    return banner_ == BannerPlace::None ? 0 : kBannerStripHeight;
}

bool HouseAds::back() {
    if (!moreGamesOpen_) return false;
    closeMoreGames();
    return true;
}

void HouseAds::closeMoreGames() {
    if (!moreGamesOpen_) return;
    moreGamesOpen_ = false;
    changed();
}

void HouseAds::changed() {
    if (listener_) listener_();
}

}  // namespace house
