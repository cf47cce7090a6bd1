// Background music and sound effects. The game talks to Audio; a backend (a real device, or the
// silent one that only remembers what was asked) does the work.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Returns the effect's id (never 0); 0 when the file could not be played.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    // The level over everything, apart from the game's own volumes (which it keeps): the
    // player's sound switch and master volume as Audio combines them, 0 when muted (0..1).
    virtual void setOutputVolume(float volume) = 0;
};

// Hands every call on to another backend: the base of one that adds to some calls (a queue, a
// trace) and passes the rest through as they are.
class ForwardingAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& file, bool loop) override { target().playMusic(file, loop); }
    void stopMusic() override { target().stopMusic(); }
    void pauseMusic() override { target().pauseMusic(); }
    void resumeMusic() override { target().resumeMusic(); }
    bool isMusicPlaying() const override { return target().isMusicPlaying(); }
    void setMusicVolume(float volume) override { target().setMusicVolume(volume); }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override {
        return target().playEffect(file, loop, pitch, pan, gain);
    }
    void pauseEffect(unsigned id) override { target().pauseEffect(id); }
    void resumeEffect(unsigned id) override { target().resumeEffect(id); }
    void stopEffect(unsigned id) override { target().stopEffect(id); }
    void pauseAllEffects() override { target().pauseAllEffects(); }
    void resumeAllEffects() override { target().resumeAllEffects(); }
    void stopAllEffects() override { target().stopAllEffects(); }
    void setEffectsVolume(float volume) override { target().setEffectsVolume(volume); }
    void setOutputVolume(float volume) override { target().setOutputVolume(volume); }

protected:
    // The backend the calls go to now.
    virtual AudioBackend& target() = 0;
    virtual const AudioBackend& target() const = 0;
};

// A backend without sound: remembers the music state and every effect (so tests can read them).
// Music counts as playing from play until stop, whether looping or not, if its file exists;
// paused music is not playing, as on a device.
class SilentAudioBackend : public AudioBackend {
public:
    struct Effect {
        std::string file;
        bool loop = false;
        float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
        bool paused = false;
        bool stopped = false;
    };

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    void setOutputVolume(float volume) override { outputVolume_ = volume; }

    // The music asked for last ("" before any), even when its file is missing.
    const std::string& getMusicFile() const { return musicFile_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float getMusicVolume() const { return musicVolume_; }
    float getEffectsVolume() const { return effectsVolume_; }
    float getOutputVolume() const { return outputVolume_; }
    // Every effect played, by id; nullptr for an id never handed out.
    const Effect* getEffect(unsigned id) const;
    const std::map<unsigned, Effect>& getEffects() const { return effects_; }

private:
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    float outputVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
    std::map<unsigned, Effect> effects_;
};

std::unique_ptr<AudioBackend> createSilentAudioBackend();

// Takes the game's requests before the sound device is open, so the device can open off the
// path to the first frame, and carries them out in order once it is. Until then it answers as
// the silent backend does. Music and effects asked for before the open start from their
// beginning when the device opens (a few frames in), except effects stopped before that, which
// are never heard.
class QueuedAudioBackend final : public ForwardingAudioBackend {
public:
    // Hands everything asked so far to the device, which takes every request from then on.
    // Only the first call counts.
    void open(std::unique_ptr<AudioBackend> device);
    bool isOpen() const { return device_ != nullptr; }
    // The device once open, else nullptr.
    AudioBackend* getDevice() const { return device_.get(); }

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
    void setOutputVolume(float volume) override;

protected:
    // The answers: the shadow's until the open, the device's after it.
    AudioBackend& target() override;
    const AudioBackend& target() const override;

private:
    struct Request {
        unsigned effect = 0;  // the id a play request handed out; 0 for other requests
        std::function<void(AudioBackend&)> run;
    };

    // The device's id for one of ours (0 for none).
    unsigned deviceId(unsigned id) const;
    // Carries a request out now when open, else keeps it (and tells the shadow).
    void request(const std::function<void(AudioBackend&)>& run);

    SilentAudioBackend shadow_;  // the answers until the open
    std::vector<Request> requests_;
    std::map<unsigned, unsigned> deviceIds_;  // ids handed out before the open
    unsigned lastQueuedId_ = 0;               // device ids after the open come above it
    std::unique_ptr<AudioBackend> device_;
};

class Audio {
public:
    // Installs the backend (the silent one until a platform installs another; nullptr restores it).
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();

    // File names are asset names, looked up through Assets. Volumes and gain are clamped to
    // 0..1, pan to -1..1; a pitch that is not positive plays at 1.
    static void playBackgroundMusic(const std::string& file, bool loop = false);
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    static bool isBackgroundMusicPlaying();
    static void setBackgroundMusicVolume(float volume);
    static unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                               float gain = 1.0f);
    static void pauseEffect(unsigned id);
    static void resumeEffect(unsigned id);
    static void stopEffect(unsigned id);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void stopAllEffects();
    static void setEffectsVolume(float volume);

    // The player's sound switch and master volume (0..1, over the game's own volumes), kept
    // here whichever backend plays, and handed to every backend installed.
    static void setMuted(bool muted);
    static bool isMuted();
    static void setMasterVolume(float volume);
    static float getMasterVolume();
};

}  // namespace engine
