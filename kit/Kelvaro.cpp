/*
 * Turns each call of the game into one static Java call: commands go through callCommand and
 * return nothing, questions go through callQuery and come back as text that is compared with "YES"
 * or read as a number. Both look the method up on each call and give up quietly when that fails,
 * so a failed lookup reads as not loaded or as height 0. The icon area is first converted from
 * design units to whole pixels.
 */
#include "kit/Kelvaro.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"
#include "engine/Numbers.h"
#include "engine/Runtime.h"
#include "kit/KelvaroMethods.h"

using namespace kelvaro;

namespace {

void callCommand(const Method& method, const std::vector<engine::JavaArg>& args = {}) {
    engine::JavaMethod info;
    if (!engine::JavaBridge::getStaticMethodInfo(info, kJavaClass, method.name, method.signature)) {
        return;
    }
    engine::JavaBridge::callStaticVoidMethod(info, args);
    // Released only after the call, which still needs the class held in info.
    engine::JavaBridge::releaseClassReference(info);
}

// The method's answer; "" when it cannot be found (the same as a null string).
std::string callQuery(const Method& method) {
    engine::JavaMethod info;
    if (!engine::JavaBridge::getStaticMethodInfo(info, kJavaClass, method.name, method.signature)) {
        return "";
    }
    std::string answer = engine::JavaBridge::callStaticStringMethod(info);
    engine::JavaBridge::releaseClassReference(info);
    return answer;
}

// Truncates toward zero; out-of-range values give the nearest int limit and NaN gives 0.
int truncateToInt(float value) {
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // This is 2^31, the first float too large for an int; INT_MAX itself has no exact float.
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// The icon area (centre and size in design units) as screen pixels from the top left,
// the way the engine maps a node's box onto the device view.
void sendIconRect(float x, float y, float width, float height) {
    const engine::Runtime& runtime = engine::Runtime::get();
    const engine::View* view = runtime.getView();
    const engine::Size win = runtime.getWinSize();
    // Without a view the window stands in for the frame at scale 1.
    const engine::Size frame = view ? view->getFrameSize() : win;
    const float scaleX = view ? view->getScaleX() : 1.0f;
    const float scaleY = view ? view->getScaleY() : 1.0f;

    // Distances are scaled from the window's centre and laid around the frame's centre. With a 768
    // x 1024 window, a 1536 x 2048 frame and scale 2, a 100 x 100 icon at (100, 924) gives left
    // 100, top 100 and size 200.
    const float left = frame.width / 2 + (x - width / 2 - win.width / 2) * scaleX;
    // Design y grows upward and pixels count downward, so the top edge is y + height / 2 and the
    // offset is subtracted.
    const float top = frame.height / 2 - (y + height / 2 - win.height / 2) * scaleY;
    callCommand(kShowIconAd,
                {truncateToInt(left), truncateToInt(top), truncateToInt(width * scaleX),
                 truncateToInt(height * scaleY)});
}

}  // namespace

void Kelvaro::ShowAlertAD() {
    callCommand(kShowAlertAD);
}

bool Kelvaro::isAlertADLoaded() {
    return callQuery(kIsAlertLoaded) == "YES";
}

void Kelvaro::ShowIconAD() {
    callCommand(kIconAdShow);
}

bool Kelvaro::isIconADLoaded() {
    return callQuery(kIsIconLoaded) == "YES";
}

int Kelvaro::getBannerHeight() {
    return engine::readLeadingInt(callQuery(kBannerHeight));
}

void Kelvaro::showMoreApps() {
    callCommand(kMoreApps);
}

void Kelvaro::showInterstitialAds() {
    callCommand(kInterstitialAd);
}

void Kelvaro::showBannerAdsTop() {
    callCommand(kBannerAdTop);
}

void Kelvaro::showBannerAdsBottom() {
    callCommand(kBannerAdBottom);
}

void Kelvaro::hideBannerAds() {
    callCommand(kHideBanner);
}

void Kelvaro::showRectangleBanner(rectangleBannerPostion position) {
    callCommand(kShowRectangleBanner, {static_cast<int>(position)});
}

void Kelvaro::hideRectangleBanner() {
    callCommand(kRectangleBannerHide);
}

void Kelvaro::showIconAd(float x, float y, float width, float height) {
    sendIconRect(x, y, width, height);
}

void Kelvaro::hideIconAd() {
    // Hiding uses the same Java method as showing, with an area of zero width and height.
    sendIconRect(0.0f, 0.0f, 0.0f, 0.0f);
}
