// The run level: the view and design resolution, the running scene and scene changes,
// pause and resume, the frame loop, and the services every node uses.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Step.h"

namespace engine {

class Scheduler;
class ActionRunner;
class InputDispatcher;
class Renderer;
class TextureCache;

// Bits of the drawing surface the application asks for.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

enum class FitPolicy {
    ExactFit,  // the design area is stretched to fill the window in both directions
    NoBorder,
    ShowAll,
};

// The device's drawing surface and how design units map onto it.
class View : public RefCounted {
public:
    // A view of the platform's frame size (see setDefaultFrameSize).
    static View* create(const std::string& name);
    const std::string& getName() const { return name_; }

    static void setSurfaceAttributes(const SurfaceAttributes& attributes);
    static SurfaceAttributes getSurfaceAttributes();
    // The frame size new views get; set by the platform before launch.
    static void setDefaultFrameSize(const Size& size);

    void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, FitPolicy policy);
    // The design size once set, else the frame size.
    Size getDesignResolutionSize() const;
    FitPolicy getFitPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies on the frame: device pixels, origin bottom left, y up (the
    // whole frame for exact fit; centred and letterboxed or cropped for the other policies).
    Rect getViewportRect() const;
    // Device view point (pixels, top left, y down) -> world point (design units, bottom left, y up).
    Vec2 viewToWorld(const Vec2& viewPoint) const;
    Vec2 worldToView(const Vec2& worldPoint) const;

private:
    View() = default;
    void updateScale();

    std::string name_;
    Size frame_;
    Size design_;
    bool hasDesign_ = false;
    FitPolicy policy_ = FitPolicy::ExactFit;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    Vec2 offset_;
};

// A scene that slides the new scene in from the top over the old one, then runs it.
class SlideInFromTop final : public Scene {
public:
    static SlideInFromTop* create(float duration, Scene* incoming);
    Scene* getIncoming() const { return incoming_; }
    // The scene being covered while the slide runs (nullptr when there was none, or after it).
    Scene* getOutgoing() const { return outgoing_; }
    float getDuration() const { return duration_; }
    ~SlideInFromTop() override;
    SlideInFromTop* asSlide() override { return this; }

private:
    friend class Runtime;
    Scene* incoming_ = nullptr;  // retained
    Scene* outgoing_ = nullptr;  // retained while sliding
    float duration_ = 0.0f;
    double elapsed_ = 0.0;
};

// The scene as a slide, or nullptr.
inline SlideInFromTop* asSlideIn(Scene* scene) {
    return scene ? scene->asSlide() : nullptr;
}

// Told about run-level events; the simulator prints them.
class RuntimeObserver {
public:
    virtual ~RuntimeObserver() = default;
    // A scene became the running one (for a transition: when it starts, with the incoming scene).
    virtual void sceneChanged(Scene* scene) = 0;
    // "pause", "resume", "stopAnimation", "startAnimation" or "end".
    virtual void runtimeCall(const char* op) = 0;
};

class Runtime {
public:
    // Made on first use; nodes ask for it many times a frame, so the common case is inline.
    static Runtime& get() { return live_ ? *live_ : made(); }
    // False before the first get() and once the runtime is gone (at process exit).
    static bool isLive() { return live_ != nullptr; }
    // Drops the running scene, every service and the view; for tests and a new run.
    static void reset();

    View* getView() const { return view_; }
    void setView(View* view);

    // The design size once the view has one, else the frame size; (0, 0) without a view.
    Size getWinSize() const;
    // Device view point -> world point, through the view.
    Vec2 convertViewToGL(const Vec2& viewPoint) const;

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame. A SlideInFromTop runs its slide first.
    // Until then the running scene hears no new input (engine/Input.h); a pause it made ends
    // with it.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // The scene asked for by replaceScene that the next frame will run, or nullptr.
    Scene* getPendingScene() const { return next_; }
    // Calls off the pending scene change, if any: the running scene goes on as it was.
    void cancelPendingScene();

    // Stops every action and scheduled function until resume or the next scene change;
    // input keeps arriving.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Stops the frame loop altogether (the application is in the background).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Asks the platform to end the program after this frame.
    void end();
    bool isEnding() const { return ending_; }

    // The frame interval the application asks for (the view's setting). Every platform steps
    // by kStepSeconds (engine/Step.h) through the engine frame (engine/Platform.h), which is
    // the interval the game asks for.
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float getFrameInterval() const { return frameInterval_; }
    void setShowStats(bool show) { showStats_ = show; }
    bool isShowingStats() const { return showStats_; }

    // One step: apply a pending scene change, advance actions, scheduled functions and
    // transitions by dt (unless paused or stopped), then drain the autorelease pool. After a
    // scene has left, pictures nothing uses any more leave the texture cache.
    void step(float dt);
    // Virtual seconds of frames run so far (stopped frames do not count).
    double getTime() const { return time_; }
    unsigned long getFrameCount() const { return frames_; }

    // The draw phase (engine/Renderer.h): not owned; nullptr (the default, and after reset)
    // draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // Hands the renderer every visible node of the running scene in drawing order, both scenes
    // of a slide under way (the covered one first). Once per display refresh, after step.
    void drawFrame();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionRunner& getActionRunner() { return *actions_; }
    InputDispatcher& getInputDispatcher() { return *input_; }
    TextureCache& getTextureCache() { return *textures_; }

    void setObserver(RuntimeObserver* observer) { observer_ = observer; }

    ~Runtime();

private:
    Runtime();
    static Runtime& made();
    void tearDown();
    void applyPendingScene();
    void enterScene(Scene* scene);
    void startTransition(SlideInFromTop* transition);
    void advanceTransition(float dt);
    void finishTransition();
    void exitScene(Scene* scene);

    View* view_ = nullptr;  // retained
    Scene* running_ = nullptr;  // retained
    Scene* next_ = nullptr;  // retained
    bool paused_ = false;
    bool animating_ = true;
    bool ending_ = false;
    float frameInterval_ = float(kStepSeconds);
    bool showStats_ = false;
    double time_ = 0.0;
    unsigned long frames_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionRunner> actions_;
    std::unique_ptr<InputDispatcher> input_;
    std::unique_ptr<TextureCache> textures_;
    RuntimeObserver* observer_ = nullptr;
    Renderer* renderer_ = nullptr;
    bool sceneLeft_ = false;
    static inline Runtime* live_ = nullptr;  // set while the runtime exists
};

}  // namespace engine
