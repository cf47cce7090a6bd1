// The sound facade: checks the game's arguments and hands every call to the installed backend.
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>

#include "runtime/StatesFirst.h"

namespace engine {
namespace {

// Calls go through one process-wide backend, created silent on first use if none was installed, so
// callers need no set-up and no null checks. Volumes, pan, gain and pitch are brought into range
// before they are passed on. Mute and master volume are kept here and sent as a single output
// volume, which is sent again whenever either changes or a backend is installed.
std::unique_ptr<AudioBackend>& installed() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

struct Output {
    bool muted = false;
    float masterVolume = 1.0f;
};

Output& output() {
    static Output state;
    return state;
}

void applyOutput() {
    // Muting sends zero but leaves the master volume stored: at 0.5, muting sends 0 and unmuting
    // sends 0.5 again.
    Audio::backend().setOutputVolume(output().muted ? 0.0f : output().masterVolume);
}

// NaN needs its own test because clamping compares, and every comparison with NaN is false, so it
// would pass through. Infinities simply land on the nearer bound.
float clampOr(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

// Touching both function statics constructs them now. Statics are destroyed in reverse order, so
// those constructed after this call go before these two.
void detail::makeAudioState() {
    installed();
    output();
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    installed() = std::move(backend);
    // The new backend has not heard of the mute or master volume yet. If null was passed, this
    // call also puts the silent backend in place.
    applyOutput();
}

AudioBackend& Audio::backend() {
    if (!installed()) installed() = createSilentAudioBackend();
    return *installed();
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) { backend().playMusic(file, loop); }
void Audio::stopBackgroundMusic() { backend().stopMusic(); }
void Audio::pauseBackgroundMusic() { backend().pauseMusic(); }
void Audio::resumeBackgroundMusic() { backend().resumeMusic(); }
bool Audio::isBackgroundMusicPlaying() { return backend().isMusicPlaying(); }

void Audio::setBackgroundMusicVolume(float volume) {
    backend().setMusicVolume(clampOr(volume, 0.0f, 1.0f, 0.0f));
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // A pitch has no natural bounds to clamp to, so zero, negative, infinite or NaN values become
    // 1. Below, a NaN pan is centred and a NaN gain is silent.
    const float safePitch = std::isfinite(pitch) && pitch > 0.0f ? pitch : 1.0f;
    return backend().playEffect(file, loop, safePitch, clampOr(pan, -1.0f, 1.0f, 0.0f), clampOr(gain, 0.0f, 1.0f, 0.0f));
}

void Audio::pauseEffect(unsigned id) { backend().pauseEffect(id); }
void Audio::resumeEffect(unsigned id) { backend().resumeEffect(id); }
void Audio::stopEffect(unsigned id) { backend().stopEffect(id); }
void Audio::pauseAllEffects() { backend().pauseAllEffects(); }
void Audio::resumeAllEffects() { backend().resumeAllEffects(); }
void Audio::stopAllEffects() { backend().stopAllEffects(); }

void Audio::setEffectsVolume(float volume) {
    backend().setEffectsVolume(clampOr(volume, 0.0f, 1.0f, 0.0f));
}

void Audio::setMuted(bool muted) {
    output().muted = muted;
    applyOutput();
}

bool Audio::isMuted() { return output().muted; }

void Audio::setMasterVolume(float volume) {
    output().masterVolume = clampOr(volume, 0.0f, 1.0f, 0.0f);
    applyOutput();
}

float Audio::getMasterVolume() { return output().masterVolume; }

}  // namespace engine
