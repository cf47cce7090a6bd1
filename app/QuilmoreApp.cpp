#include "app/QuilmoreApp.h"

#include "kit/Kelvaro.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "screens/Devive_Vavive_Daririd.h"
#include "state/GameState.h"

namespace {

constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1024.0f;
constexpr const char* kMusic = "Raze-Vevedor.mp3";

std::unique_ptr<QuilmoreApp> applicationOwner;
QuilmoreApp::SceneFactory firstSceneFactory;

void startMusic() {
    engine::Audio::playBackgroundMusic(kMusic, true);
    engine::Audio::setBackgroundMusicVolume(0.3f);
    engine::Audio::setEffectsVolume(1.0f);
}

// Only a banner from 1 pixel up to below the device height can be fitted: anything else
// would give a scale that is infinite, not a number, zero, negative or growing.
bool canFitBanner(int bannerHeight, float deviceHeight) {
    return bannerHeight >= 1 && deviceHeight > 0.0f && float(bannerHeight) < deviceHeight;
}

}  // namespace

QuilmoreApp::~QuilmoreApp() = default;

void QuilmoreApp::initSurfaceAttributes() {
    engine::SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamplingCount = 0;
    engine::View::setSurfaceAttributes(attributes);
}

bool QuilmoreApp::applicationDidFinishLaunching() {
    engine::Runtime& runtime = engine::Runtime::get();
    engine::View* view = runtime.getView();
    if (!view) {
        view = engine::View::create("quilmore");
        runtime.setView(view);
    }

    // The device surface, before the design resolution changes what the engine reports.
    ResolutionSize = runtime.getWinSize();
    Device_Resosultion_Height = ResolutionSize.height;

    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::FitPolicy::ExactFit);
    runtime.setShowStats(false);
    runtime.setFrameInterval(1.0f / 60.0f);

    runtime.runWithScene(firstSceneFactory ? firstSceneFactory() : Devive_Vavive_Daririd::createScene());
    startMusic();
    return true;
}

void QuilmoreApp::applicationDidEnterBackground() {
    engine::Runtime::get().stopAnimation();
}

void QuilmoreApp::applicationWillEnterForeground() {
    engine::Runtime::get().startAnimation();
}

void QuilmoreApp::GetBannerHeight(engine::Layer* layer) {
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

void QuilmoreApp::repeatBannerFitting(engine::Layer* layer) {
    // The call-back dies with the layer's actions, so the raw pointer never outlives it.
    auto* fit = engine::Call::create([layer] { GetBannerHeight(layer); });
    layer->runAction(engine::RepeatForever::create(engine::Sequence::create({engine::Delay::create(1.0f), fit})));
}

void QuilmoreApp::fitUnderBanner(engine::Layer* layer) {
    GetBannerHeight(layer);
    repeatBannerFitting(layer);
}

void QuilmoreApp::setFirstSceneFactory(SceneFactory factory) {
    firstSceneFactory = std::move(factory);
}

extern "C" void quilmore_native_start(void*) {
    engine::log(engine::LogPriority::Debug, "main", "quilmore_native_start");
    // The earlier object goes first, so there is never more than one application.
    applicationOwner.reset();
    applicationOwner = std::make_unique<QuilmoreApp>();
}

QuilmoreApp* quilmoreApplication() {
    return applicationOwner.get();
}
