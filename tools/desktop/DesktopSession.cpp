#include "tools/desktop/DesktopSession.h"

#include <chrono>
#include <cmath>
#include <future>
#include <iostream>
#include <limits>
#include <map>
#include <set>

#include "app/AppNames.h"
#include "app/PlayerNotice.h"
#include "app/QuilmoreApp.h"
#include "engine/Runtime.h"
#include "engine/Step.h"
#include "engine/platform/Bootstrap.h"
#include "engine/platform/Sdl2.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/UserSettings.h"
#include "engine/render/Gles2Renderer.h"
#include "house/HouseAdOverlay.h"
#include "house/HouseAds.h"
#include "inspect/SimDump.h"
#include "inspect/SimTrace.h"
#include "level/DailyPuzzle.h"
#include "screens/Devive_Vavive_Daririd.h"
#include "state/GameState.h"
#include "state/ShareHook.h"
#include "state/Today.h"
#include "tools/desktop/DesktopShare.h"
#include "tools/sim/SimScreens.h"

using nlohmann::ordered_json;

namespace {

// Pointer id for a script's finger 0; other fingers keep their own numbers, so finger 1 cannot be
// mistaken for it.
constexpr long long kScriptPointer = -1;

// Answers a script gives and methods it makes fail, in front of the house ads.
class ScriptedAnswers : public engine::JavaBackend {
public:
    explicit ScriptedAnswers(house::HouseAds& ads) : ads_(ads) {}
    // A second answer for the same method replaces the first.
    void setAnswer(const std::string& method, const std::string& text) { answers_[method] = text; }
    void setMissing(const std::string& method) { missing_.insert(method); }

    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override {
        // The lookup goes by method name alone, so a name marked missing is reported absent for
        // whatever class and signature is asked about.
        return !missing_.contains(method) && ads_.hasStaticMethod(classPath, method, signature);
    }
    void callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                  const std::vector<engine::JavaArg>& args) override {
        ads_.callVoid(classPath, method, signature, args);
    }
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature,
                                          const std::vector<engine::JavaArg>& args) override {
        // A scripted answer comes first and the ads are not asked; it too is matched by method
        // name alone.
        if (const auto answer = answers_.find(method); answer != answers_.end()) {
            return answer->second;
        }
        return ads_.callString(classPath, method, signature, args);
    }

private:
    house::HouseAds& ads_;
    std::map<std::string, std::string> answers_;
    std::set<std::string> missing_;
};

// Warnings and errors on standard error.
void consoleLog(engine::LogPriority priority, const std::string& tag, const std::string& text) {
    if (priority == engine::LogPriority::Debug) return;
    std::cerr << "quilmore: " << tag << ": " << text << '\n';
}

// The path may come back empty when no default can be found; start then leaves the settings
// backend as it is.
std::string settingsPath(const DesktopOptions& options) {
    return options.game.settingsFile.empty() ? engine::defaultUserSettingsPath(kAppDataFolder) : options.game.settingsFile;
}

}  // namespace

struct DesktopSession::Impl {
    DesktopOptions options;
    std::unique_ptr<house::HouseAds> ads;
    std::unique_ptr<house::HouseAdOverlay> adOverlay;  // holds textures: goes first
    PlayerNotice notice;
    NoSavingNotice noSaving{notice};
    std::unique_ptr<engine::Sdl2Platform> platform;
    ScriptedAnswers* java = nullptr;  // owned by the engine's Java bridge
    engine::QueuedAudioBackend* sound = nullptr;  // owned by Audio
    std::future<void> soundLibrary;               // loading on a thread from the first frame on
    bool firstRefreshDone = false;
    long long steps = 0;              // game steps run since launch
    long long shown = 0;              // frames presented since launch
    long long shotStep = -1;          // the step whose frame is the screenshot; -1 for none
    bool shotWritten = false;
    bool closed = false;
    int exitCode = 0;
    std::function<void(double)> frameObserver;
    // Taken after the events are handled, so their cost is not part of the observed frame time.
    std::chrono::steady_clock::time_point refreshBegan;

    bool screenshotPending() const { return shotStep >= 0 && !shotWritten; }

    // One display refresh: events, at most `most` game steps, then (unless a screenshot
    // nobody watches is still to come) drawing, with the screenshot when its frame is drawn.
    // Returns the steps run.
    long long refresh(long long most) {
        openSoundWhenLoaded();
        if (!platform->handleEvents()) {
            closed = true;
            return 0;
        }
        refreshBegan = std::chrono::steady_clock::now();
        if (screenshotPending()) {
            most = std::min(most, shotStep - steps);
        }
        // In the background no game step is due; a window uncovered meanwhile is drawn again.
        if (platform->isInBackground()) {
            most = 0;
        }
        engine::EngineFrame& frame = platform->engineFrame();
        const long long ran = frame.runStepsDue(platform->wallSeconds(), most);
        steps += ran;
        notice.advance(ran);
        // Before a screenshot nobody watches: the frames are played, not drawn.
        if (screenshotPending() && steps != shotStep) {
            return ran;
        }
        frame.draw();
        if (++shown == 1) {
            engine::Gles2Renderer::dropPicturesDecodedAhead();
        }
        // The last frame of a measured start is waited for: some surfaces (the offscreen
        // driver's) draw nothing at a present, and the frame counts once its pixels are done.
        if (shown == options.quitAfterFrames) {
            platform->finishDrawing();
        }
        return ran;
    }

    // Off the path to the first frame: the mixer's library loads on a thread once the first
    // refresh is done, and the device opens between two refreshes once it has.
    void openSoundWhenLoaded() {
        if (!sound || sound->isOpen() || sound != &engine::Audio::backend()) {
            return;
        }
        // The first call only sets the flag, which leaves the first frame free of sound work;
        // loading begins with the second refresh.
        if (!firstRefreshDone) {
            firstRefreshDone = true;
            return;
        }
        // The result is never fetched with get, so the future stays valid and the load is started
        // once.
        if (!soundLibrary.valid()) {
            soundLibrary = std::async(std::launch::async, engine::SdlAudioBackend::loadLibrary);
        }
        // A wait of zero seconds only polls, so a slow load does not hold up the frame.
        if (soundLibrary.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            sound->open(engine::SdlAudioBackend::openOrSilent());
        }
    }

    // Between drawing and presenting.
    void drawn() {
        // Comes before the screenshot, so a notice that is up appears in the picture too.
        notice.draw(platform->renderer());
        if (screenshotPending() && steps == shotStep) {
            writeScreenshot();
        }
        // Waiting for the GPU slows the loop down, so it is done only while somebody measures.
        if (frameObserver) {
            platform->finishDrawing();
            frameObserver(std::chrono::duration<double>(std::chrono::steady_clock::now() - refreshBegan).count());
        }
    }

    void writeScreenshot() {
        // Set before the attempt, so a failed write also ends the run through stopped instead of
        // being tried again on the next frame.
        shotWritten = true;
        std::string problem;
        // The whole window, with the bars beside a landscape window's game.
        const engine::Size window = platform->windowDrawableSize();
        const engine::Image shown = platform->renderer().readSurface(0, 0, int(window.width), int(window.height));
        if (!engine::writePng(options.screenshot, shown, &problem)) {
            std::cerr << "quilmore: cannot write the screenshot " << options.screenshot << ": " << problem << '\n';
            exitCode = 1;
        }
    }

    // A refresh on which the game is held (away, under a page, waiting for pictures) passes a
    // step's time of the count, as the simulator's frames do, so a wait always ends.
    void runSteps(long long count) {
        long long left = count;
        while (left > 0 && !stopped()) {
            const long long ran = refresh(left);
            left -= ran > 0 ? ran : platform->engineFrame().isPlaying() ? 0 : 1;
        }
    }

    bool stopped() const {
        return closed || shotWritten || (options.quitAfterFrames > 0 && shown >= options.quitAfterFrames) ||
               engine::Runtime::get().isEnding();
    }

    // A design point in the window's view pixels.
    engine::Vec2 toView(float x, float y) const {
        const engine::View* view = engine::Runtime::get().getView();
        // Without a view there is nothing to convert by, and the point passes through unchanged.
        return view ? view->worldToView(engine::Vec2(x, y)) : engine::Vec2(x, y);
    }

    // A script's finger 0 is the mouse; the others are fingers of a touch screen.
    void pointer(engine::PointerPhase phase, float x, float y, int finger) {
        platform->engineFrame().pointer({finger == 0 ? kScriptPointer : finger, phase, toView(x, y)});
    }
};

DesktopSession::DesktopSession(DesktopOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    using Mode = house::HouseAds::Mode;
    impl_->ads = std::make_unique<house::HouseAds>(impl_->options.ads ? Mode::Shown : Mode::NoAdLoaded);
    auto answers = std::make_unique<ScriptedAnswers>(*impl_->ads);
    impl_->java = answers.get();
    engine::PlatformServices services;
    services.assetRoot = impl_->options.game.assets.empty() ? QUILMORE_DESKTOP_ASSETS : impl_->options.game.assets;
    services.seed = impl_->options.game.seed;
    services.log = consoleLog;
    services.java = std::move(answers);
    // The sound device opens once the first frame is shown (see openSoundWhenLoaded).
    auto sound = std::make_unique<engine::QueuedAudioBackend>();
    impl_->sound = sound.get();
    services.audio = std::move(sound);
    if (const std::string path = settingsPath(impl_->options); !path.empty()) {
        services.settings = engine::createUserSettingsBackend(path);
    }
    engine::installPlatformServices(std::move(services));
    engine::Settings::setObserver(&impl_->noSaving);
    resetGameState();
    stopDailyPuzzle();
    fixTodaysDate(impl_->options.game.date);
    setShareHandler(copyToClipboard);
}

DesktopSession::~DesktopSession() {
    impl_->adOverlay.reset();
    engine::removePlatformServices();
    impl_->platform.reset();
    resetGameState();
    stopDailyPuzzle();
    fixTodaysDate(std::nullopt);
    setShareHandler({});
}

bool DesktopSession::start(std::string* error) {
    if (impl_->platform) {
        return true;
    }
    engine::Sdl2WindowOptions window;
    window.frame = impl_->options.game.frame;
    window.title = kAppTitle;
    const bool lockstep =
        impl_->options.lockstep || !impl_->options.screenshot.empty() || impl_->options.quitAfterFrames > 0;
    window.vsync = !lockstep;
    // The splash's pictures decode on a worker while the window and its context are made.
    if (impl_->options.game.startClass.empty()) {
        engine::Gles2Renderer::decodePicturesAhead(splashPictures());
    }
    launchGame(impl_->options.game.startClass, impl_->options.game.sets, [&](engine::Application& app) {
        impl_->platform = engine::Sdl2Platform::open(app, window, error);
        if (impl_->platform) {
            impl_->platform->launch();
        }
    });
    if (!impl_->platform) {
        return false;
    }
    impl_->adOverlay = std::make_unique<house::HouseAdOverlay>(*impl_->ads);
    engine::EngineFrame& frame = impl_->platform->engineFrame();
    frame.setOverlay(impl_->adOverlay.get());
    frame.setAfterDraw([impl = impl_.get()] { impl->drawn(); });
    frame.setClockMode(lockstep ? engine::ClockMode::Lockstep : engine::ClockMode::RealTime);
    if (!impl_->options.screenshot.empty()) {
        // Without a time the shot waits for the end of the script (see playOn).
        impl_->shotStep = impl_->options.at >= 0.0 ? engine::stepsIn(impl_->options.at)
                                                   : std::numeric_limits<long long>::max();
    }
    return true;
}

int DesktopSession::playOn() {
    // The script is over, so the shot is due at the present step: the next refresh runs no more
    // steps, draws and writes it.
    if (impl_->screenshotPending() && impl_->options.at < 0.0) {
        impl_->shotStep = impl_->steps;
    }
    // If the screenshot was already taken during the script, stopped is true here and the loop
    // does not run.
    while (!impl_->stopped()) {
        impl_->refresh(std::numeric_limits<long long>::max());
    }
    // Closing the window too early ends up here as well as the game's own end.
    if (impl_->screenshotPending()) {
        std::cerr << "quilmore: the game ended at " << engine::secondsOf(impl_->steps)
                  << " s, before the screenshot\n";
        return 1;
    }
    return impl_->exitCode;
}

void DesktopSession::javaAnswer(const std::string& method, const std::string& value) {
    impl_->java->setAnswer(method, value);
}

void DesktopSession::javaMissing(const std::string& method) {
    impl_->java->setMissing(method);
}

void DesktopSession::wait(double seconds) {
    impl_->runSteps(engine::stepsIn(seconds));
}

// The step between press and release lets the game run once with the finger down. The release is
// sent even if the session stopped meanwhile.
void DesktopSession::tap(float x, float y) {
    down(x, y, 0);
    impl_->runSteps(1);
    up(x, y, 0);
}

void DesktopSession::down(float x, float y, int finger) {
    impl_->pointer(engine::PointerPhase::Down, x, y, finger);
}

void DesktopSession::move(float x, float y, int finger) {
    impl_->pointer(engine::PointerPhase::Move, x, y, finger);
}

void DesktopSession::up(float x, float y, int finger) {
    impl_->pointer(engine::PointerPhase::Up, x, y, finger);
}

// The point is given in design units, like a finger's, and goes through the same conversion.
void DesktopSession::wheel(float x, float y, float steps) {
    impl_->platform->engineFrame().wheel(impl_->toView(x, y), steps);
}

void DesktopSession::back() {
    impl_->platform->engineFrame().backKey();
}

// A script's background and foreground are the application's, while the window stays open.
void DesktopSession::background() {
    impl_->platform->engineFrame().background();
}

void DesktopSession::foreground() {
    impl_->platform->engineFrame().foreground();
}

ordered_json DesktopSession::dump() {
    // The JSON type keeps insertion order, so the time and event name come first on the line,
    // before the scene's fields.
    ordered_json event = {{"t", roundForTrace(engine::secondsOf(impl_->steps))}, {"ev", "dump"}};
    ordered_json fields = dumpShownScene();
    for (auto& [key, value] : fields.items()) {
        event[key] = std::move(value);
    }
    // The flush of endl lets a program reading the output through a pipe see the line at once.
    std::cout << event.dump() << std::endl;
    return event;
}

void DesktopSession::reportError(int line, const std::string& text, const std::string& reason) {
    // Start-up failed: the reason alone is the line to show.
    if (!impl_->platform) {
        std::cerr << "quilmore: " << reason << '\n';
        return;
    }
    std::cerr << "quilmore: script line " << line << " (" << text << "): " << reason << '\n';
}

std::string DesktopSession::noticeShown() const {
    return impl_->notice.shown();
}

bool DesktopSession::ended() const {
    return impl_->stopped();
}

bool DesktopSession::remakeContext(std::string* error) {
    if (!impl_->platform) {
        return false;
    }
    impl_->platform->engineFrame().draw();
    return impl_->platform->remakeContext(error);
}

// An empty function switches the measuring off again, and with it the wait for the GPU.
void DesktopSession::setFrameObserver(std::function<void(double seconds)> observer) {
    impl_->frameObserver = std::move(observer);
}
