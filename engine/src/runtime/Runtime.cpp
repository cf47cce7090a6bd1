// The run level: scene changes, the frame loop, pause and the services nodes use.
#include "engine/Runtime.h"

#include "actions/Timing.h"
#include "base/AutoreleasePool.h"
#include "engine/Input.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "particles/ParticlePlist.h"
#include "runtime/NodeServices.h"
#include "runtime/StatesFirst.h"
#include "text/TrueTypeFont.h"

namespace engine {

// Nodes destroyed after the runtime (at process exit) have nothing to drop.
void detail::forgetNode(Node* node) {
    if (!Runtime::isLive()) {
        return;
    }
    Runtime& runtime = Runtime::get();
    runtime.getActionRunner().removeAllFor(node);
    runtime.getScheduler().unscheduleAll(node);
    runtime.getInputDispatcher().removeListenersForNode(node);
}

Runtime& Runtime::made() {
    static Runtime runtime;
    return runtime;
}

Runtime::Runtime()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionRunner>()),
      input_(std::make_unique<InputDispatcher>()),
      textures_(std::make_unique<TextureCache>()) {
    // Made first so that they are destroyed last, after the runtime has released everything.
    detail::AutoreleasePool::get();
    detail::makeAudioState();
    detail::makeJavaState();
    detail::makeSettingsState();
    detail::makeLogState();
    detail::makeAssetsState();
    detail::makeFontState();
    detail::makeParticleState();
    live_ = this;
}

Runtime::~Runtime() {
    tearDown();
    live_ = nullptr;
}

void Runtime::reset() {
    get().tearDown();
}

void Runtime::tearDown() {
    const auto dropPending = [this] {
        if (next_) {
            Scene* pending = next_;
            next_ = nullptr;
            pending->cleanup();
            pending->release();
        }
    };
    dropPending();
    if (running_) {
        Scene* scene = running_;
        running_ = nullptr;
        exitScene(scene);
        scene->release();
    }
    // A scene asked for while the old one was leaving belongs to the old run.
    dropPending();
    drainAutoreleasePool();
    // Whatever is left belongs to nodes someone still holds: they start again empty.
    scheduler_ = std::make_unique<Scheduler>();
    actions_ = std::make_unique<ActionRunner>();
    input_ = std::make_unique<InputDispatcher>();
    textures_->removeAllTextures();
    detail::restartParticleSeeds();
    detail::forgetFonts();
    if (view_) {
        view_->release();
        view_ = nullptr;
    }
    drainAutoreleasePool();
    paused_ = false;
    animating_ = true;
    ending_ = false;
    frameInterval_ = float(kStepSeconds);
    showStats_ = false;
    time_ = 0.0;
    frames_ = 0;
    observer_ = nullptr;
    renderer_ = nullptr;
    sceneLeft_ = false;
}

void Runtime::setView(View* view) {
    if (view) {
        view->retain();
    }
    if (view_) {
        view_->release();
    }
    view_ = view;
}

Size Runtime::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

Vec2 Runtime::convertViewToGL(const Vec2& viewPoint) const {
    return view_ ? view_->viewToWorld(viewPoint) : viewPoint;
}

// ---- Scenes -----------------------------------------------------------------------------

void Runtime::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (running_ || next_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    enterScene(scene);
}

void Runtime::replaceScene(Scene* scene) {
    // Asking again for the scene already pending keeps it as it is, actions and all.
    if (!scene || scene == next_) {
        return;
    }
    scene->retain();
    // The latest request wins; an earlier pending scene was never shown.
    if (next_) {
        next_->cleanup();
        next_->release();
    }
    next_ = scene;
}

void Runtime::cancelPendingScene() {
    if (next_) {
        next_->cleanup();
        next_->release();
        next_ = nullptr;
    }
}

void Runtime::applyPendingScene() {
    if (!next_) {
        return;
    }
    Scene* incoming = next_;
    next_ = nullptr;
    // A slide still under way ends first, so its incoming scene is the one replaced.
    finishTransition();
    Scene* outgoing = running_;
    auto* transition = asSlideIn(incoming);
    if (outgoing == incoming || (transition && transition->getIncoming() == outgoing)) {
        incoming->release();
        return;
    }
    // A pause belongs to the scene that made it: the next scene, and a slide to it, run.
    if (paused_) {
        resume();
    }
    if (transition) {
        startTransition(transition);
        return;
    }
    running_ = nullptr;
    if (outgoing) {
        exitScene(outgoing);
    }
    enterScene(incoming);
    if (outgoing) {
        outgoing->release();
    }
}

// Takes over the caller's reference to scene.
void Runtime::enterScene(Scene* scene) {
    if (auto* transition = asSlideIn(scene)) {
        startTransition(transition);
        return;
    }
    running_ = scene;
    scene->onEnter();
    if (observer_) {
        observer_->sceneChanged(scene);
    }
}

// Takes over the caller's reference to the transition and the runtime's to the running scene.
void Runtime::startTransition(SlideInFromTop* transition) {
    transition->outgoing_ = running_;
    transition->elapsed_ = 0.0;
    running_ = transition;
    input_->setTouchEnabled(false);
    transition->onEnter();
    Scene* incoming = transition->incoming_;
    incoming->setPositionY(getWinSize().height);
    incoming->onEnter();
    if (observer_) {
        observer_->sceneChanged(incoming);
    }
}

void Runtime::advanceTransition(float dt) {
    auto* transition = asSlideIn(running_);
    if (!transition) {
        return;
    }
    transition->elapsed_ += dt;
    if (transition->elapsed_ >= transition->duration_ - detail::kTimeEpsilon) {
        finishTransition();
        return;
    }
    const double progress = transition->elapsed_ / transition->duration_;
    transition->incoming_->setPositionY(float(getWinSize().height * (1.0 - progress)));
}

void Runtime::finishTransition() {
    auto* transition = asSlideIn(running_);
    if (!transition) {
        return;
    }
    Scene* incoming = transition->incoming_;
    incoming->retain();
    incoming->setPositionY(0.0f);
    Scene* outgoing = transition->outgoing_;
    transition->outgoing_ = nullptr;
    if (outgoing) {
        exitScene(outgoing);
    }
    transition->onExit();
    running_ = incoming;
    input_->setTouchEnabled(true);
    transition->release();
    if (outgoing) {
        outgoing->release();
    }
}

// The scene's nodes leave for good: onExit, then their actions, timers and listeners go.
void Runtime::exitScene(Scene* scene) {
    sceneLeft_ = true;
    if (auto* transition = asSlideIn(scene)) {
        if (transition->outgoing_) {
            exitScene(transition->outgoing_);
        }
        exitScene(transition->incoming_);
        input_->setTouchEnabled(true);
    }
    if (scene->isRunning()) {
        scene->onExit();
    }
    scene->cleanup();
}

// ---- Frame loop -------------------------------------------------------------------------

void Runtime::step(float dt) {
    if (!animating_) {
        return;
    }
    applyPendingScene();
    scheduler_->beginFrame();
    if (!paused_) {
        actions_->update(dt);
        scheduler_->update(dt);
        advanceTransition(dt);
    }
    ++frames_;
    time_ += dt;
    drainAutoreleasePool();
    if (sceneLeft_) {
        sceneLeft_ = false;
        textures_->removeUnusedTextures();
    }
}

void Runtime::pause() {
    paused_ = true;
    if (observer_) {
        observer_->runtimeCall("pause");
    }
}

void Runtime::resume() {
    paused_ = false;
    if (observer_) {
        observer_->runtimeCall("resume");
    }
}

void Runtime::stopAnimation() {
    animating_ = false;
    if (observer_) {
        observer_->runtimeCall("stopAnimation");
    }
}

void Runtime::startAnimation() {
    animating_ = true;
    if (observer_) {
        observer_->runtimeCall("startAnimation");
    }
}

void Runtime::end() {
    ending_ = true;
    if (observer_) {
        observer_->runtimeCall("end");
    }
}

}  // namespace engine
