// The sound engine as the simulator plays it: the silent backend, with a trace of every call.
#pragma once

#include "engine/Audio.h"
#include "inspect/SimTrace.h"

// The player's switch and master volume are not the game's doing: passed on, not traced, as
// are the questions.
class TracingAudio : public engine::ForwardingAudioBackend {
public:
    explicit TracingAudio(TraceFn trace);

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

protected:
    engine::AudioBackend& target() override { return silent_; }
    const engine::AudioBackend& target() const override { return silent_; }

private:
    TraceFn trace_;
    engine::SilentAudioBackend silent_;
};
