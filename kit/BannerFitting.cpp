#include "kit/BannerFitting.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "kit/Kelvaro.h"
#include "state/GameState.h"

namespace {

constexpr const char* kMusic = "Raze-Vevedor.mp3";

// Only a banner from 1 pixel up to below the device height can be fitted: anything else
// would give a scale that is infinite, not a number, zero, negative or growing.
bool canFitBanner(int bannerHeight, float deviceHeight) {
    return bannerHeight >= 1 && deviceHeight > 0.0f && float(bannerHeight) < deviceHeight;
}

}  // namespace

void BannerFitting::startMusic() {
    engine::Audio::playBackgroundMusic(kMusic, true);
    engine::Audio::setBackgroundMusicVolume(0.3f);
    engine::Audio::setEffectsVolume(1.0f);
}

void BannerFitting::GetBannerHeight(engine::Layer* layer) {
    if (!engine::Audio::isBackgroundMusicPlaying()) {
        startMusic();
    }
    // A layer already squeezed keeps its scale.
    if (!layer || layer->getScaleY() != 1.0f) {
        return;
    }
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    const float scaleY = layer->getScaleY();
    const int bannerHeight = Kelvaro::getBannerHeight();
    if (canFitBanner(bannerHeight, Device_Resosultion_Height)) {
        layer->setScaleY(scaleY - float(bannerHeight) / Device_Resosultion_Height);
    }
}

void BannerFitting::repeatBannerFitting(engine::Layer* layer) {
    // The call-back dies with the layer's actions, so the raw pointer never outlives it.
    auto* fit = engine::Call::create([layer] { GetBannerHeight(layer); });
    layer->runAction(engine::RepeatForever::create(engine::Sequence::create({engine::Delay::create(1.0f), fit})));
}

void BannerFitting::fitUnderBanner(engine::Layer* layer) {
    GetBannerHeight(layer);
    repeatBannerFitting(layer);
}
