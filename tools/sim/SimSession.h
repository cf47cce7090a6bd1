// One headless run of the whole game on a virtual clock: start-up on the headless platform,
// injected input in design points, and a trace of everything a player, the ad layer or the
// saved settings would notice. quilmore-sim and the game's tests both drive the game through it.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Input.h"
#include "engine/Math.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimScript.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

// One session at a time: while it lives it owns the engine's process-wide services (run level,
// sound, Java side, settings, log sink), and it puts quiet ones back when destroyed.
class SimSession : public ScriptTarget {
public:
    // sink receives each trace event as it happens, as its printed line (JSON with ordered keys
    // t, ev, ..., and the newline); without a sink every event is kept in events() instead.
    explicit SimSession(SimOptions options, std::function<void(std::string_view line)> sink = {});
    ~SimSession() override;

    // Java answers before start() are seen by the first screen's set-up.
    void javaAnswer(const std::string& method, const std::string& value) override;
    void javaMissing(const std::string& method) override;

    // Start-up as on a device; with startClass the named screen replaces the splash.
    // Returns false (with a message) for an unknown class or game-state name or value.
    bool start(std::string* error = nullptr) override;

    void wait(double seconds) override;  // whole frames of 1/60 s
    void frame();
    // Design points (768 x 1024, origin bottom left).
    void tap(float x, float y) override;  // began now, ended one frame later
    void down(float x, float y, int finger = 0) override;
    void move(float x, float y, int finger = 0) override;
    void up(float x, float y, int finger = 0) override;
    void wheel(float x, float y, float steps) override;
    void back() override;
    // Any other key the game knows, pressed and released.
    void key(engine::KeyCode code);
    void background() override;
    void foreground() override;
    // Emits a dump event and returns it.
    nlohmann::ordered_json dump() override;
    // Emits an error event for a script line that cannot be run, with the reason.
    void reportError(int line, const std::string& text, const std::string& reason) override;

    bool ended() const override;
    double now() const;

    const std::vector<nlohmann::ordered_json>& events() const;
    // The events of one kind ("effect", "java", ...).
    std::vector<nlohmann::ordered_json> events(const std::string& ev) const;
    void clearEvents();

    // The top-most (last in drawing order) visible node of the running scene with that name.
    engine::Node* findNode(const std::string& name) const;
    engine::Scene* runningScene() const;
    // The class of the running scene's content layer ("" when none).
    std::string sceneName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
