// Web Audio backend: music and effects by id, handed to webaudio.js.
#include "audio/webaudio/WebAudioBackend.h"

#include <string>

#include "engine/Assets.h"

extern "C" {
void engine_audio_init();
int engine_audio_is_arriving(const char* name);
void engine_audio_play_music(const char* name, int loop);
void engine_audio_music(int op);
void engine_audio_music_volume(float volume);
void engine_audio_play_effect(unsigned id, const char* name, int loop, float pitch, float pan, float gain);
void engine_audio_effect(unsigned id, int op);
void engine_audio_effects_volume(float volume);
// The level under the page's own sound switch, which the page keeps and flips itself.
void engine_audio_set_output(float volume);
}

namespace engine {
namespace {

// Operations on the music or one effect, as webaudio.js numbers them.
enum Op { kStop = 0, kPause = 1, kResume = 2 };

class WebAudioBackend final : public AudioBackend {
public:
    WebAudioBackend() { engine_audio_init(); }

    void playMusic(const std::string& file, bool loop) override {
        musicFile_ = file;
        musicStarted_ = true;
        musicPaused_ = false;
        engine_audio_play_music(file.c_str(), loop ? 1 : 0);
    }
    void stopMusic() override {
        musicStarted_ = false;
        musicPaused_ = false;
        engine_audio_music(kStop);
    }
    void pauseMusic() override {
        if (!musicStarted_) return;
        musicPaused_ = true;
        engine_audio_music(kPause);
    }
    void resumeMusic() override {
        if (!musicStarted_) return;
        musicPaused_ = false;
        engine_audio_music(kResume);
    }
    // As on a device: playing from play until stop while the file is there, or on its way.
    bool isMusicPlaying() const override {
        return musicStarted_ && !musicPaused_ &&
               (Assets::exists(musicFile_) || engine_audio_is_arriving(musicFile_.c_str()) != 0);
    }
    void setMusicVolume(float volume) override { engine_audio_music_volume(volume); }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        if (!Assets::exists(file) && engine_audio_is_arriving(file.c_str()) == 0) return 0;
        const unsigned id = nextId_++;
        engine_audio_play_effect(id, file.c_str(), loop ? 1 : 0, pitch, pan, gain);
        return id;
    }
    // Id 0 never names an effect, so the page takes it for every effect.
    void pauseEffect(unsigned id) override { effect(id, kPause); }
    void resumeEffect(unsigned id) override { effect(id, kResume); }
    void stopEffect(unsigned id) override { effect(id, kStop); }
    void pauseAllEffects() override { engine_audio_effect(0, kPause); }
    void resumeAllEffects() override { engine_audio_effect(0, kResume); }
    void stopAllEffects() override { engine_audio_effect(0, kStop); }
    void setEffectsVolume(float volume) override { engine_audio_effects_volume(volume); }
    void setOutputVolume(float volume) override { engine_audio_set_output(volume); }

private:
    static void effect(unsigned id, Op op) {
        if (id != 0) engine_audio_effect(id, op);
    }

    std::string musicFile_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    unsigned nextId_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> createWebAudioBackend() {
    return std::make_unique<WebAudioBackend>();
}

}  // namespace engine
