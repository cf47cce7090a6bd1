// Keeping a screen clear of the top banner, and the music playing: what every screen under the
// banner runs on its own layer. The application class takes these as its own statics.
#pragma once

#include "engine/Node.h"

class BannerFitting {
public:
    // Restarts the music if it stopped, and squeezes the layer below a top banner once the
    // banner's height is known.
    static void GetBannerHeight(engine::Layer* layer);
    // The action every screen runs on its layer: GetBannerHeight every second, for ever.
    static void repeatBannerFitting(engine::Layer* layer);
    // What every screen under the banner does at set-up: GetBannerHeight now, then every second.
    static void fitUnderBanner(engine::Layer* layer);
    // The game's music, looping, at its volumes: at launch, and again whenever it has stopped.
    static void startMusic();
};
