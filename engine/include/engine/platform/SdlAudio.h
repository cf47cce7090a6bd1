// Sound on a real audio device through SDL2_mixer: music streamed from its bytes, effects
// decoded once and kept; both read through the asset opener. The desktop platform installs it; one at a time per process.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device (SDL's audio driver, SDL_AUDIODRIVER chooses another).
    // Without one, or without SDL2_mixer's library, it logs one line and gives the silent
    // backend instead.
    static std::unique_ptr<AudioBackend> openOrSilent();
    // Loads the sound mixer's library, from any thread, so that opening later does not wait
    // for it; openOrSilent loads it itself when needed.
    static void loadLibrary();
    // For a program about to exit: a backend destroyed from now on stops its sound and frees
    // what it decoded, but leaves the device to the end of the process, which spares waiting
    // for SDL's audio thread to drain (two buffers) on the way out. Never undone.
    static void leaveDeviceToProcessExit();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    // The mixer has no pitch: every effect plays at its own.
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // Scales everything while keeping the volumes the game asked for; 0 silences (the mute key).
    void setOutputVolume(float volume) override;
    float getOutputVolume() const { return outputVolume_; }

private:
    // What a mixer channel plays for us; id 0 when it is free or its effect was stopped.
    struct Channel {
        unsigned id = 0;
        float gain = 1.0f;
    };

    SdlAudioBackend();
    Mix_Chunk* decoded(const std::string& file);
    int takeFreeChannel();
    // The channel the effect still owns, or -1.
    int channelOf(unsigned id) const;
    void applyVolume(int channel);
    void applyMusicVolume();

    _Mix_Music* music_ = nullptr;
    std::vector<unsigned char> musicBytes_;  // what music_ streams from
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: the file does not decode
    std::vector<Channel> channels_;
    unsigned nextEffectId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    float outputVolume_ = 1.0f;
};

}  // namespace engine
