/*
 * Plays the game headless and records what it does as JSON events, either printed line by line to
 * a sink or kept in a list. Constructing a session installs the platform services, start() checks
 * the options and launches the game, and the input and frame calls then drive it, with time moving
 * only as frames are counted. Engine and game callbacks come back through Impl, which stamps them
 * with that time. Services, game state and hooks are shared by the whole process, so sessions must
 * not overlap; the destructor puts them back.
 */
#include "tools/sim/SimSession.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/QuilmoreApp.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "engine/Step.h"
#include "engine/platform/Bootstrap.h"
#include "engine/platform/Headless.h"
#include "inspect/SimDump.h"
#include "inspect/SimTrace.h"
#include "level/DailyPuzzle.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"
#include "state/GameStateFields.h"
#include "state/ShareHook.h"
#include "state/Today.h"
#include "tools/sim/SimAudio.h"
#include "tools/sim/SimJava.h"
#include "tools/sim/SimJavaFields.h"
#include "tools/sim/SimScreens.h"

using nlohmann::ordered_json;

namespace {

// The layers the game lays over the play layer instead of changing the scene.
constexpr std::string_view kOverlayNames[] = {"LevelComplate", "LevelFailed", "Exit_PopUp_Ad_View"};

bool isOverlayName(std::string_view name) {
    for (std::string_view overlay : kOverlayNames) {
        if (name == overlay) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Its address is given to the engine as an observer and captured in the callbacks, so the object
// must stay where it is until removeBackends() has run.
struct SimSession::Impl : engine::RuntimeObserver, engine::SettingsObserver {
    SimOptions options;
    std::function<void(std::string_view)> sink;
    std::string line;  // the printed event, its buffer kept from one event to the next
    unsigned long timeFrame = 0;  // the frame whose time timeText prints
    std::string timeText;
    std::vector<ordered_json> events;
    ScriptedJava* java = nullptr;  // owned by the engine's Java bridge
    std::unique_ptr<engine::HeadlessPlatform> platform;
    // Frames begun: events during a frame carry the time that frame reaches.
    unsigned long frames = 0;
    // Set only once the launch has returned; until then ended() is false.
    bool started = false;
    // Once set, no event is printed or kept.
    bool closing = false;
    // Overlays on the play layer at the last look, so each is reported once, and the layer and
    // its child list then: the children are looked at again only when either changed.
    std::set<const engine::Node*> overlaysSeen;
    // Only compared, never followed, so it does no harm if the node has since been deleted.
    const engine::Node* lookedAt = nullptr;
    std::uint64_t lookedAtStamp = 0;
    // The running scene and the newest child-list stamp at the last look: while neither
    // changed, neither did the shown content layer or its children.
    const engine::Scene* lookedAtRunning = nullptr;
    std::uint64_t lookedAtLatest = 0;

    // The event as printed: time and kind first, then the fields.
    ordered_json merged(const std::string& ev, ordered_json fields) const {
        // A field that is itself named t or ev replaces the value set here and keeps its place at
        // the front.
        ordered_json event = {{"t", roundForTrace(seconds())}, {"ev", ev}};
        for (auto& [key, value] : fields.items()) {
            event[key] = std::move(value);
        }
        return event;
    }

    // The sink sees the shared buffer, line break included. It must copy what it wants to keep,
    // and must not cause another event while it reads, as the next one overwrites the text.
    void printLine() {
        line += '\n';
        sink(line);
    }

    // `{"t":…,"ev":…,` as the event's printed line begins; the time is printed once a frame.
    void beginLine(const std::string& ev) {
        // The empty test is for frame 0, where timeFrame already equals frames although no time
        // has been printed yet.
        if (timeFrame != frames || timeText.empty()) {
            timeFrame = frames;
            timeText = ordered_json(roundForTrace(seconds())).dump();
        }
        line = "{\"t\":";
        line += timeText;
        line += ",\"ev\":";
        // A refusal leaves the line unchanged, so the full printer can carry on from the same
        // place.
        if (!appendPlainString(line, ev)) {
            line += ordered_json(ev).dump();
        }
        line += ',';
    }

    // An event whose fields come printed (between the braces); only with a sink.
    void emitPrinted(const std::string& ev, std::string_view fields) {
        if (closing) {
            return;
        }
        beginLine(ev);
        line += fields;
        line += '}';
        printLine();
    }

    // With a sink the event goes there alone, else it is kept for events().
    void emit(const std::string& ev, ordered_json fields) {
        if (closing) {
            return;
        }
        if (!sink) {
            events.push_back(merged(ev, std::move(fields)));
        } else if (fields.is_object() && !fields.empty() && !fields.contains("t") && !fields.contains("ev")) {
            // The same text as the merged event's, without building it: the time and kind,
            // then the fields' own text after its opening brace.
            beginLine(ev);
            // Copying from position 1 skips the opening brace and keeps the closing one:
            // {"op":"flush"} adds "op":"flush"} after the comma.
            line.append(fields.dump(), 1);
            printLine();
        } else {
            // Empty fields would leave a comma before the closing brace, and a field named t or ev
            // would appear twice, so these are merged first.
            line = merged(ev, std::move(fields)).dump();
            printLine();
        }
    }

    // Derived from the frame count alone, so the speed of the machine does not show in the trace.
    double seconds() const { return engine::secondsOf(static_cast<long long>(frames)); }

    TraceFn tracer() {
        return [this](const std::string& ev, ordered_json fields) { emit(ev, std::move(fields)); };
    }

    void sceneChanged(engine::Scene* scene) override {
        // During a slide-in the scene handed over is the transition, so the event names the scene
        // coming in.
        if (auto* slide = engine::asSlideIn(scene)) {
            scene = slide->getIncoming();
        }
        engine::Node* content = contentLayerOf(scene);
        emit("scene", {{"name", content ? content->getName() : ""}});
    }

    void runtimeCall(const char* op) override { emit("director", {{"op", op}}); }

    void valueSet(const std::string& key, int value) override {
        emit("store", {{"op", "set"}, {"key", key}, {"value", value}});
    }

    void flushed() override { emit("store", {{"op", "flush"}}); }

    // Reports the overlays that appeared on the play layer since the last look.
    void lookForOverlays() {
        const engine::Scene* running = engine::Runtime::get().getRunningScene();
        const std::uint64_t latest = engine::Node::getLatestChildListStamp();
        // The cheap test, made after each frame and input; lookAtContent() then narrows a change
        // down to the content layer's own child list.
        if (running == lookedAtRunning && latest == lookedAtLatest) {
            return;
        }
        lookedAtRunning = running;
        lookedAtLatest = latest;
        lookAtContent();
    }

    void lookAtContent() {
        engine::Node* content = contentLayerOf(shownScene());
        const std::uint64_t stamp = content ? content->getChildListStamp() : 0;
        if (content == lookedAt && stamp == lookedAtStamp) {
            return;
        }
        lookedAt = content;
        lookedAtStamp = stamp;
        std::set<const engine::Node*> present;
        // The cast gives null for no content as well as for another kind of layer; either way
        // present stays empty.
        if (dynamic_cast<SimpleLevel*>(content)) {
            for (const engine::Node* child : content->getChildren()) {
                if (isOverlayName(child->getName())) {
                    present.insert(child);
                    if (!overlaysSeen.contains(child)) {
                        emit("overlay", {{"name", child->getName()}});
                    }
                }
            }
        }
        // Replacing the set also forgets overlays that have gone, so one that is taken off and
        // added again later is reported again.
        overlaysSeen = std::move(present);
    }

    engine::Vec2 toView(float x, float y) const {
        const engine::View* view = engine::Runtime::get().getView();
        // Without a view, y is only flipped, as script points count from the bottom: in a frame
        // 1024 high, (100, 24) becomes (100, 1000).
        return view ? view->worldToView(engine::Vec2(x, y)) : engine::Vec2(x, options.frame.height - y);
    }

    // Finger N of a script is pointer N of the device.
    void pointer(int finger, engine::PointerPhase phase, float x, float y) {
        // There is no platform before start(), so input given too early is ignored.
        if (!platform || engine::Runtime::get().isEnding()) {
            return;
        }
        platform->pointer({finger, phase, toView(x, y)});
        lookForOverlays();
    }

    void installBackends() {
        PrintedTraceFn printed;
        // Left empty without a sink, because emitPrinted() writes to the sink without testing for
        // one.
        if (sink) {
            printed = [this](const std::string& ev, std::string_view fields) { emitPrinted(ev, fields); };
        }
        auto scripted = std::make_unique<ScriptedJava>(tracer(), std::move(printed));
        // Kept before ownership moves into the services below, so answers can be set before
        // start().
        java = scripted.get();
        engine::PlatformServices services;
        services.assetRoot = simAssetFolder(options);
        services.seed = options.seed;
        services.log = [this](engine::LogPriority, const std::string& tag, const std::string& text) {
            emit("log", {{"tag", tag}, {"text", text}});
        };
        services.audio = std::make_unique<TracingAudio>(tracer());
        services.java = std::move(scripted);
        services.runtimeObserver = this;
        services.pictureSizesFromManifest = options.pictureSizesFromManifest;
        engine::installPlatformServices(std::move(services));
        // Clears what an earlier session in the same process may have left, so that each one
        // begins alike.
        resetGameState();
        stopDailyPuzzle();
        fixTodaysDate(options.date);
        setShareHandler([this](const std::string& text) { emit("share", {{"text", text}}); });
        traceRounding() = !options.unrounded;
    }

    void removeBackends() {
        // Comes first so that events raised by the teardown itself are dropped.
        closing = true;
        QuilmoreApp::setFirstSceneFactory({});
        engine::removePlatformServices();
        resetGameState();
        stopDailyPuzzle();
        fixTodaysDate(std::nullopt);
        setShareHandler({});
        traceRounding() = true;
    }

    // Opens the settings file (created when absent) as the game's store.
    bool openSettingsFile(std::string* error) {
        auto backend = engine::createFileSettingsBackend(options.settingsFile);
        // The empty save runs only when the file is absent, so existing settings are not
        // overwritten. On failure the backend is not installed.
        if (!std::filesystem::exists(options.settingsFile) && !backend->save({})) {
            if (error) {
                *error = "cannot create settings file '" + options.settingsFile + "'";
            }
            return false;
        }
        engine::Settings::setBackend(std::move(backend));
        return true;
    }
};

SimSession::SimSession(SimOptions options, std::function<void(std::string_view)> sink)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->sink = std::move(sink);
    impl_->installBackends();
}

SimSession::~SimSession() {
    // Must run while impl_ is still alive, since the installed callbacks point into it.
    impl_->removeBackends();
}

void SimSession::javaAnswer(const std::string& method, const std::string& value) {
    impl_->java->setAnswer(method, value);
}

void SimSession::javaMissing(const std::string& method) {
    impl_->java->setMissing(method);
}

// Calling it again after success does nothing and returns true; after a refusal it runs all the
// checks again.
bool SimSession::start(std::string* error) {
    if (impl_->started) {
        return true;
    }
    if (!checkSimOptions(impl_->options, error)) {
        return false;
    }
    if (!impl_->options.settingsFile.empty() && !impl_->openSettingsFile(error)) {
        return false;
    }
    // Set before the launch, so that values stored during start-up are traced too.
    engine::Settings::setObserver(impl_.get());
    impl_->platform = std::make_unique<engine::HeadlessPlatform>(impl_->options.frame);
    launchGame(impl_->options.startClass, impl_->options.sets,
               [this](engine::Application& app) { impl_->platform->launch(app); });
    impl_->started = true;
    // Reports an overlay already on the first screen without waiting for a frame.
    impl_->lookForOverlays();
    return true;
}

void SimSession::wait(double seconds) {
    const long long frames = engine::stepsIn(seconds);
    // Frames left over when the game ends are dropped. With frames of 1/60 s, a wait of 0.5 asks
    // for 30.
    for (long long i = 0; i < frames && !ended(); ++i) {
        frame();
    }
}

void SimSession::frame() {
    if (!impl_->platform || ended()) {
        return;
    }
    // Counted before the frame runs, so what happens in the sixtieth frame is stamped 1 second.
    ++impl_->frames;
    impl_->platform->advanceFrame();
    impl_->lookForOverlays();
}

// Uses up one frame of time. If the game ends during that frame, the up is ignored.
void SimSession::tap(float x, float y) {
    down(x, y);
    frame();
    up(x, y);
}

void SimSession::down(float x, float y, int finger) {
    impl_->pointer(finger, engine::PointerPhase::Down, x, y);
}

void SimSession::move(float x, float y, int finger) {
    impl_->pointer(finger, engine::PointerPhase::Move, x, y);
}

void SimSession::up(float x, float y, int finger) {
    impl_->pointer(finger, engine::PointerPhase::Up, x, y);
}

void SimSession::wheel(float x, float y, float steps) {
    if (!impl_->platform || ended()) {
        return;
    }
    impl_->platform->engineFrame().wheel(impl_->toView(x, y), steps);
    impl_->lookForOverlays();
}

void SimSession::key(engine::KeyCode code) {
    if (!impl_->platform || ended()) {
        return;
    }
    impl_->platform->engineFrame().key(code);
    impl_->lookForOverlays();
}

void SimSession::back() {
    if (!impl_->platform || ended()) {
        return;
    }
    impl_->platform->backKey();
    impl_->lookForOverlays();
}

// Makes no look for overlays of its own; the next frame or input does that.
void SimSession::background() {
    if (impl_->platform) {
        impl_->platform->background();
    }
}

void SimSession::foreground() {
    if (impl_->platform) {
        impl_->platform->foreground();
    }
}

ordered_json SimSession::dump() {
    if (impl_->closing) {
        return {};
    }
    // Built whole even when it is printed, because the caller gets the event back.
    ordered_json event = impl_->merged("dump", dumpShownScene());
    if (impl_->sink) {
        impl_->line = event.dump();
        impl_->printLine();
    } else {
        impl_->events.push_back(event);
    }
    return event;
}

void SimSession::reportError(int line, const std::string& text, const std::string& reason) {
    impl_->emit("error", {{"line", line}, {"text", text}, {"reason", reason}});
}

bool SimSession::ended() const {
    // The runtime is shared by the process, so it is asked only once this session has started.
    return impl_->started && engine::Runtime::get().isEnding();
}

double SimSession::now() const {
    return impl_->seconds();
}

const std::vector<ordered_json>& SimSession::events() const {
    // Stays empty when a sink was given, apart from nothing being kept there at all.
    return impl_->events;
}

std::vector<ordered_json> SimSession::events(const std::string& ev) const {
    std::vector<ordered_json> chosen;
    for (const ordered_json& event : impl_->events) {
        // The const lookup needs the key to exist; merged() puts ev in every event that is kept.
        if (event["ev"] == ev) {
            chosen.push_back(event);
        }
    }
    // These are copies, so they outlast clearEvents().
    return chosen;
}

void SimSession::clearEvents() {
    impl_->events.clear();
}

engine::Node* SimSession::findNode(const std::string& name) const {
    return findVisibleNode(shownScene(), name);
}

engine::Scene* SimSession::runningScene() const {
    return shownScene();
}

std::string SimSession::sceneName() const {
    const engine::Node* content = contentLayerOf(shownScene());
    return content ? content->getName() : "";
}
