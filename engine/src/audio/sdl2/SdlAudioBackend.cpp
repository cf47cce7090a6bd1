// Sound through SDL2_mixer. Effect ids map to mixer channels: a channel belongs to the last
// effect started on it, so a finished effect's id can never reach the effect that reuses
// its channel.
#include "engine/platform/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "audio/sdl2/MixerLibrary.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Opening yields either a working mixer backend or a silent one, so callers get a usable object
// even without the library or a device. Music is one stream read from bytes held here, while
// effects are decoded once per file, cached and played on a pool of channels. The channel table
// runs parallel to the mixer's channels and holds each one's effect id and gain. Volumes are
// stored separately and multiplied whenever one changes.
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;  // about 23 ms a buffer
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

// Once set it is not cleared, and it makes the destructor skip closing the device and the audio
// subsystem; music and effects are still halted and freed.
bool gLeaveDeviceToProcessExit = false;

// Only called once openOrSilent has loaded the library.
const detail::MixerLibrary& mix() {
    return *detail::loadMixerLibrary();
}

// Scales 0 to 1 onto the mixer's whole-number range, whose maximum is 128, so 0.5 becomes 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Loads ahead of time so that openOrSilent need not wait for it. A failure is remembered as well
// and is reported when opening.
void SdlAudioBackend::loadLibrary() {
    detail::loadMixerLibrary();
}

std::unique_ptr<AudioBackend> SdlAudioBackend::openOrSilent() {
    std::string missing;
    if (!detail::loadMixerLibrary(&missing)) {
        log(LogPriority::Warning, "audio", "no sound mixer, playing without sound: " + missing);
        return createSilentAudioBackend();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogPriority::Warning, "audio", std::string("no audio device, playing without sound: ") + SDL_GetError());
        return createSilentAudioBackend();
    }
    mix().Init(MIX_INIT_MP3);
    if (mix().OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        // SDL_mixer reports its errors through SDL's own error text, so this reads the mixer's
        // reason too.
        log(LogPriority::Warning, "audio", std::string("no audio device, playing without sound: ") + SDL_GetError());
        // What was started above is undone in reverse before falling back, so a failed opening
        // leaves no audio subsystem running.
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return createSilentAudioBackend();
    }
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend());
}

void SdlAudioBackend::leaveDeviceToProcessExit() {
    gLeaveDeviceToProcessExit = true;
}

// The table takes its size from the number the mixer reports, not the number asked for, so an
// index into it is always a real channel.
SdlAudioBackend::SdlAudioBackend() : channels_(static_cast<std::size_t>(mix().AllocateChannels(kFirstChannels))) {}

SdlAudioBackend::~SdlAudioBackend() {
    mix().HaltMusic();
    if (music_) mix().FreeMusic(music_);
    // Channels are halted before the chunks are freed, since a playing channel still reads its
    // chunk.
    mix().HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) mix().FreeChunk(chunk);
    if (gLeaveDeviceToProcessExit) return;
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    // The old music stops first, even if the new file then turns out to be missing or unreadable.
    stopMusic();
    auto bytes = Assets::read(file);
    if (!bytes) return;
    // The mixer streams music from the bytes while it plays, so they are kept until it stops.
    musicBytes_ = std::move(*bytes);
    // The final 1 lets the mixer close the SDL stream itself; the bytes under it remain ours.
    music_ = mix().LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size())), 1);
    if (!music_) {
        musicBytes_ = {};
        return;
    }
    applyMusicVolume();
    // A loop count of -1 repeats without end. If playing fails, stopMusic frees the music and its
    // bytes, so music_ is not left set for something that never started.
    if (mix().PlayMusic(music_, loop ? -1 : 0) != 0) stopMusic();
}

void SdlAudioBackend::stopMusic() {
    if (!music_) return;
    mix().HaltMusic();
    mix().FreeMusic(music_);
    music_ = nullptr;
    // The bytes go last, because the music reads from them until it has been freed.
    musicBytes_ = {};
}

void SdlAudioBackend::pauseMusic() { mix().PauseMusic(); }
void SdlAudioBackend::resumeMusic() { mix().ResumeMusic(); }

bool SdlAudioBackend::isMusicPlaying() const {
    // The mixer counts paused music as playing.
    return music_ && mix().PlayingMusic() && !mix().PausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    applyMusicVolume();
}

void SdlAudioBackend::applyMusicVolume() {
    mix().VolumeMusic(mixerVolume(outputVolume_ * musicVolume_));
}

Mix_Chunk* SdlAudioBackend::decoded(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) return found->second;
    auto bytes = Assets::read(file);
    Mix_Chunk* chunk = bytes ? mix().LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1) : nullptr;
    // A failure is cached as null too, so a missing or broken file is not read again on every
    // play. The chunk holds decoded samples, so the file's bytes may go when this returns.
    chunks_[file] = chunk;
    return chunk;
}

int SdlAudioBackend::takeFreeChannel() {
    // A paused channel counts as playing, so it is never handed out again.
    int channel = mix().GroupAvailable(-1);
    if (channel < 0 && channels_.size() < kMostChannels) {
        // With every channel busy, the first new one has the old count as its index: 16 busy
        // channels give channel 16 and the pool doubles to 32, then to 64.
        channel = static_cast<int>(channels_.size());
        channels_.resize(static_cast<std::size_t>(mix().AllocateChannels(static_cast<int>(channels_.size()) * 2)));
    }
    // If the mixer allocated fewer channels than asked, the chosen index may not exist, and the
    // effect is refused with -1.
    return channel < static_cast<int>(channels_.size()) ? channel : -1;
}

unsigned SdlAudioBackend::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = decoded(file);
    const int channel = chunk ? takeFreeChannel() : -1;
    if (channel < 0) return 0;
    // Recorded before applyVolume, which reads the gain from here. Overwriting the entry also cuts
    // off the id of the effect that used the channel before.
    channels_[static_cast<std::size_t>(channel)] = Channel{nextEffectId_, gain};
    applyVolume(channel);
    // Panning only lowers the far side: 0 gives 255 on both, and -0.5 gives 255 left and 128
    // right.
    const float left = std::clamp(1.0f - pan, 0.0f, 1.0f), right = std::clamp(1.0f + pan, 0.0f, 1.0f);
    mix().SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
    if (mix().PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        channels_[static_cast<std::size_t>(channel)] = Channel{};
        return 0;
    }
    // The id advances only on success, so a failed play uses none up.
    return nextEffectId_++;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    const auto found = std::find_if(channels_.begin(), channels_.end(), [id](const Channel& c) { return c.id == id; });
    return found == channels_.end() ? -1 : static_cast<int>(found - channels_.begin());
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    if (const int channel = channelOf(id); channel >= 0) mix().Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    if (const int channel = channelOf(id); channel >= 0) mix().Resume(channel);
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (const int channel = channelOf(id); channel >= 0) {
        mix().HaltChannel(channel);
        channels_[static_cast<std::size_t>(channel)] = Channel{};
    }
}

void SdlAudioBackend::pauseAllEffects() { mix().Pause(-1); }
// This also resumes effects that were paused one by one through their ids.
void SdlAudioBackend::resumeAllEffects() { mix().Resume(-1); }

void SdlAudioBackend::stopAllEffects() {
    mix().HaltChannel(-1);
    std::fill(channels_.begin(), channels_.end(), Channel{});
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // The mixer keeps a volume per channel, so each one is set again and effects already playing
    // change at once.
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) applyVolume(static_cast<int>(channel));
}

void SdlAudioBackend::applyVolume(int channel) {
    const float gain = channels_[static_cast<std::size_t>(channel)].gain;
    // The three factors multiply: output 0.5, gain 0.5 and effects volume 1 give 0.25, which is 32
    // of 128.
    mix().Volume(channel, mixerVolume(outputVolume_ * gain * effectsVolume_));
}

void SdlAudioBackend::setOutputVolume(float volume) {
    outputVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyMusicVolume();
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) applyVolume(static_cast<int>(channel));
}

}  // namespace engine
