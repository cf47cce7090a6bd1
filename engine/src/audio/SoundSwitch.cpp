// Muting by volume, so that music keeps its place and effects keep their ids.
#include "engine/platform/SoundSwitch.h"

namespace engine {

SoundSwitch::SoundSwitch(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

void SoundSwitch::setMuted(bool muted) {
    muted_ = muted;
    backend_->setMusicVolume(muted_ ? 0.0f : musicVolume_);
    backend_->setEffectsVolume(muted_ ? 0.0f : effectsVolume_);
}

void SoundSwitch::setMusicVolume(float volume) {
    musicVolume_ = volume;
    backend_->setMusicVolume(muted_ ? 0.0f : volume);
}

void SoundSwitch::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    backend_->setEffectsVolume(muted_ ? 0.0f : volume);
}

}  // namespace engine
