// The game's only way to the ads and the more-games page of the Java side: static calls of
// "com/kelvaro/sdk/KelvaroStagekit" through the engine's Java bridge.
#pragma once

class Kelvaro {
public:
    enum rectangleBannerPostion { Top = 0, Center = 1, Bottom = 2 };

    Kelvaro() = delete;

    static void ShowAlertAD();
    static bool isAlertADLoaded();
    static void ShowIconAD();
    static bool isIconADLoaded();
    // The banner's height in device pixels, read from the Java side's text like a stream reads
    // an int; 0 when there is no number or no method.
    static int getBannerHeight();
    static void showMoreApps();
    static void showInterstitialAds();
    static void showBannerAdsTop();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    // (x, y) is the centre of the icon in design units; the Java side gets screen pixels.
    static void showIconAd(float x, float y, float width, float height);
    static void hideIconAd();
};
