// The framed icon ad of the menus and the loading screen: shown only when the Java side has
// an icon ready and a banner taller than 20 pixels is up, lowered by the banner's share.
#pragma once

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

// Where an icon ad resting at design height designY goes with a banner of bannerHeight device
// pixels on a device deviceHeight pixels high: sy * (designY - designY * banner / height). The
// banner's share is kept between none and the whole screen, so an unknown height (0) or a
// banner at or above it leaves y finite.
float iconAdY(int designY, int bannerHeight, float deviceHeight, float sy);

// Adds "Frame.png" at framePoint (scale s, z-order 100) and asks for the icon ad centred at
// (iconX * sx, iconAdY(iconY, ...)), 100 x 100; returns the frame, or nullptr when no icon
// ad is shown.
engine::Sprite* showFramedIconAd(engine::Node* layer, const engine::Vec2& framePoint, int iconX, int iconY);
