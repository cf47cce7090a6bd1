// The silent backend: no device, only the state a device would be in.
#include "engine/Assets.h"
#include "engine/Audio.h"

namespace engine {

void SilentAudioBackend::playMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    // Music whose file is missing never counts as started, so isMusicPlaying stays false and a
    // later pause has nothing to act on.
    musicStarted_ = Assets::exists(file);
    musicPaused_ = false;
}

void SilentAudioBackend::stopMusic() {
    musicStarted_ = false;
    musicPaused_ = false;
}

void SilentAudioBackend::pauseMusic() {
    // Without started music the flag stays clear, which keeps paused a state of started music
    // only.
    if (musicStarted_) musicPaused_ = true;
}

void SilentAudioBackend::resumeMusic() {
    musicPaused_ = false;
}

bool SilentAudioBackend::isMusicPlaying() const {
    return musicStarted_ && !musicPaused_;
}

unsigned SilentAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Returning 0 means nothing was started; no id is used up and no entry is made.
    if (!Assets::exists(file)) return 0;
    const unsigned id = nextEffectId_++;
    // The entry stays in the map after the effect is stopped, so getEffect can still report how it
    // was started and how it ended.
    effects_[id] = Effect{file, loop, pitch, pan, gain, false, false};
    return id;
}

const SilentAudioBackend::Effect* SilentAudioBackend::getEffect(unsigned id) const {
    auto found = effects_.find(id);
    return found == effects_.end() ? nullptr : &found->second;
}

void SilentAudioBackend::pauseEffect(unsigned id) {
    auto found = effects_.find(id);
    // A stopped effect cannot be paused, and stopping clears the pause, so the two flags are never
    // both set by these methods.
    if (found != effects_.end() && !found->second.stopped) found->second.paused = true;
}

void SilentAudioBackend::resumeEffect(unsigned id) {
    auto found = effects_.find(id);
    // No check for stopped is needed here: a stopped effect has already lost its pause, and
    // clearing it again does not restart it.
    if (found != effects_.end()) found->second.paused = false;
}

void SilentAudioBackend::stopEffect(unsigned id) {
    auto found = effects_.find(id);
    if (found != effects_.end()) {
        found->second.stopped = true;
        found->second.paused = false;
    }
}

void SilentAudioBackend::pauseAllEffects() {
    for (auto& [id, effect] : effects_)
        if (!effect.stopped) effect.paused = true;
}

void SilentAudioBackend::resumeAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = false;
}

void SilentAudioBackend::stopAllEffects() {
    for (auto& [id, effect] : effects_) {
        effect.stopped = true;
        effect.paused = false;
    }
}

std::unique_ptr<AudioBackend> createSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
