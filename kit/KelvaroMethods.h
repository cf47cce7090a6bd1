// The Java class the game's ads live in and its static methods, each with its JNI descriptor:
// what the game looks up, what our house ads answer for where there is no Java, and what the
// Java class must declare.
#pragma once

#include <array>
#include <string_view>

namespace kelvaro {

inline constexpr const char* kJavaClass = "com/kelvaro/sdk/KelvaroStagekit";

struct Method {
    const char* name;
    const char* signature;
};

inline constexpr Method kShowAlertAD{"ShowAlertAD", "()V"};
inline constexpr Method kIsAlertLoaded{"isAlertLoaded", "()Ljava/lang/String;"};
inline constexpr Method kIconAdShow{"IconAdShow", "()V"};
inline constexpr Method kIsIconLoaded{"isIconLoaded", "()Ljava/lang/String;"};
inline constexpr Method kBannerHeight{"bannerHeight", "()Ljava/lang/String;"};
inline constexpr Method kMoreApps{"moreApps", "()V"};
inline constexpr Method kInterstitialAd{"interstitialAd", "()V"};
inline constexpr Method kBannerAdTop{"bannerAdTop", "()V"};
inline constexpr Method kBannerAdBottom{"bannerAdBottom", "()V"};
inline constexpr Method kHideBanner{"hideBanner", "()V"};
inline constexpr Method kShowRectangleBanner{"showRectangleBanner", "(I)V"};
inline constexpr Method kRectangleBannerHide{"rectangleBannerHide", "()V"};
inline constexpr Method kShowIconAd{"showIconAd", "(IIII)V"};

inline constexpr std::array<Method, 13> kMethods = {
    kShowAlertAD, kIsAlertLoaded, kIconAdShow, kIsIconLoaded, kBannerHeight, kMoreApps, kInterstitialAd,
    kBannerAdTop, kBannerAdBottom, kHideBanner, kShowRectangleBanner, kRectangleBannerHide, kShowIconAd,
};

inline bool is(std::string_view name, const Method& method) { return name == method.name; }

}  // namespace kelvaro
