// The sound engine as the simulator plays it: the silent backend, with a trace of every call.
#pragma once

#include <memory>

#include "engine/Audio.h"
#include "inspect/SimTrace.h"

class TracingAudio : public engine::AudioBackend {
public:
    explicit TracingAudio(TraceFn trace);

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    // The player's switch and master volume are not the game's doing: kept, not traced.
    void setMuted(bool muted) override { muted_ = muted; }
    bool isMuted() const override { return muted_; }
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    float getMasterVolume() const override { return masterVolume_; }

private:
    bool muted_ = false;
    float masterVolume_ = 1.0f;
    TraceFn trace_;
    std::unique_ptr<engine::AudioBackend> silent_;
};
