/*
 * Starts the game: the native hook makes the one application object, and its launch call-back
 * prepares the view, registers the overlays, runs the first scene and starts the music. The object
 * and the first-scene factory are file-level variables, so a factory set earlier outlives a
 * replaced object. The hook has to run before quilmoreApplication() gives anything but null.
 */
#include "app/QuilmoreApp.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "level/LevelOverlays.h"
#include "screens/Devive_Vavive_Daririd.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/LevelComplate.h"
#include "screens/LevelFailed.h"
#include "state/GameState.h"
#include "state/SavedMergeRules.h"

namespace {

constexpr float kDesignWidth = 768.0f;
constexpr float kDesignHeight = 1024.0f;

std::unique_ptr<QuilmoreApp> applicationOwner;
QuilmoreApp::SceneFactory firstSceneFactory;

// The screens the play layer lays over itself.
void registerLevelOverlays() {
    setLevelOverlays({
        .complete = [] { return static_cast<engine::Layer*>(LevelComplate::create()); },
        .failed = [] { return static_cast<engine::Layer*>(LevelFailed::create()); },
        .exitPopUp =
            [](bool keepPausedOnNo) {
                Exit_PopUp_Ad_View* popUp = Exit_PopUp_Ad_View::create();
                // A null pop-up is handed on as it is; the flag is set only on a real one.
                if (popUp) {
                    popUp->setKeepPausedOnNo(keepPausedOnNo);
                }
                return static_cast<engine::Layer*>(popUp);
            },
    });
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
    // A view that is already set is kept, so only its design size is changed below.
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

    // Registered before any scene runs, since the first scene may be a level that needs these
    // overlays.
    registerLevelOverlays();
    // The factory is read only here, so setting one later leaves the running scene alone.
    runtime.runWithScene(firstSceneFactory ? firstSceneFactory() : Devive_Vavive_Daririd::createScene());
    BannerFitting::startMusic();
    return true;
}

void QuilmoreApp::applicationDidEnterBackground() {
    engine::Runtime::get().stopAnimation();
}

void QuilmoreApp::applicationWillEnterForeground() {
    engine::Runtime::get().startAnimation();
}

void QuilmoreApp::setFirstSceneFactory(SceneFactory factory) {
    // An empty function tests false at launch, which is how the splash comes back.
    firstSceneFactory = std::move(factory);
}

extern "C" void quilmore_native_start(void*) {
    engine::log(engine::LogPriority::Debug, "main", "quilmore_native_start");
    // The earlier object goes first, so there is never more than one application.
    applicationOwner.reset();
    // Without the reset above, the new object would be built before the old one was destroyed.
    applicationOwner = std::make_unique<QuilmoreApp>();
    useSavedMergeRules();
}

QuilmoreApp* quilmoreApplication() {
    // Ownership stays here: the pointer is good only until quilmore_native_start() runs again.
    return applicationOwner.get();
}
