// A switch in front of the sound backend that mutes and unmutes all sound without the game
// knowing: while muted the backend plays at volume 0, and the game's own volumes come back
// when sound is switched on again.
#pragma once

#include <memory>
#include <string>

#include "engine/Audio.h"

namespace engine {

class SoundSwitch : public AudioBackend {
public:
    explicit SoundSwitch(std::unique_ptr<AudioBackend> backend);

    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

    void playMusic(const std::string& file, bool loop) override { backend_->playMusic(file, loop); }
    void stopMusic() override { backend_->stopMusic(); }
    void pauseMusic() override { backend_->pauseMusic(); }
    void resumeMusic() override { backend_->resumeMusic(); }
    bool isMusicPlaying() const override { return backend_->isMusicPlaying(); }
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        return backend_->playEffect(file, loop, pitch, pan, gain);
    }
    void pauseEffect(unsigned id) override { backend_->pauseEffect(id); }
    void resumeEffect(unsigned id) override { backend_->resumeEffect(id); }
    void stopEffect(unsigned id) override { backend_->stopEffect(id); }
    void pauseAllEffects() override { backend_->pauseAllEffects(); }
    void resumeAllEffects() override { backend_->resumeAllEffects(); }
    void stopAllEffects() override { backend_->stopAllEffects(); }
    void setEffectsVolume(float volume) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    bool muted_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
