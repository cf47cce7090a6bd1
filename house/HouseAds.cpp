// The built-in Java side: the methods the game may look up, and what each call shows.
#include "house/HouseAds.h"

#include <array>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "house/HouseAdArt.h"

namespace house {

using namespace engine;
namespace {

constexpr const char* kJavaClass = "com/kelvaro/sdk/KelvaroStagekit";
constexpr const char* kCommand = "()V";
constexpr const char* kQuery = "()Ljava/lang/String;";

constexpr std::array<std::pair<const char*, const char*>, 13> kMethods = {{
    {"ShowAlertAD", kCommand},
    {"isAlertLoaded", kQuery},
    {"IconAdShow", kCommand},
    {"isIconLoaded", kQuery},
    {"bannerHeight", kQuery},
    {"moreApps", kCommand},
    {"interstitialAd", kCommand},
    {"bannerAdTop", kCommand},
    {"bannerAdBottom", kCommand},
    {"hideBanner", kCommand},
    {"showRectangleBanner", "(I)V"},
    {"rectangleBannerHide", kCommand},
    {"showIconAd", "(IIII)V"},
}};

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
    if (classPath != kJavaClass) return false;
    for (const auto& [name, sig] : kMethods)
        if (method == name && signature == sig) return true;
    return false;
}

void HouseAds::callVoid(const std::string&, const std::string& method, const std::string&,
                        const std::vector<JavaArg>& javaArgs) {
    const std::vector<int> args = intsOf(javaArgs);
    // The more-games page is our own, not an ad: it opens with or without ads.
    if (method == "moreApps") {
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
    if (method == "bannerAdTop") {
        banner_ = BannerPlace::Top;
    } else if (method == "bannerAdBottom") {
        banner_ = BannerPlace::Bottom;
    } else if (method == "hideBanner") {
        banner_ = BannerPlace::None;
    } else if (method == "showRectangleBanner" && args.size() == 1) {
        rectangleShown_ = true;
        rectanglePosition_ = args[0] >= 0 && args[0] <= 2 ? args[0] : 1;
    } else if (method == "rectangleBannerHide") {
        rectangleShown_ = false;
    } else if (method == "showIconAd" && args.size() == 4) {
        const bool sized = args[2] > 0 && args[3] > 0;
        icon_ = sized ? Rect{args[0], args[1], args[2], args[3]} : Rect{};
    }
    if (shown != was) changed();
}

std::optional<std::string> HouseAds::callString(const std::string&, const std::string& method,
                                                const std::string&, const std::vector<JavaArg>&) {
    if (method == "bannerHeight") return std::to_string(getBannerHeight());
    if (method == "isIconLoaded") return mode_ == Mode::Shown ? "YES" : "NO";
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
