// Sound through SDL2_mixer. Effect ids map to mixer channels: a channel belongs to the last
// effect started on it, so a finished effect's id can never reach the effect that reuses
// its channel.
#include "engine/platform/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;  // about 23 ms a buffer
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

bool gLeaveDeviceToProcessExit = false;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::openOrSilent() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogPriority::Warning, "audio", std::string("no audio device, playing without sound: ") + SDL_GetError());
        return createSilentAudioBackend();
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        log(LogPriority::Warning, "audio", std::string("no audio device, playing without sound: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return createSilentAudioBackend();
    }
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend());
}

void SdlAudioBackend::leaveDeviceToProcessExit() {
    gLeaveDeviceToProcessExit = true;
}

SdlAudioBackend::SdlAudioBackend() : channels_(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels))) {}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    if (gLeaveDeviceToProcessExit) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    stopMusic();
    auto bytes = Assets::read(file);
    if (!bytes) return;
    // The mixer streams music from the bytes while it plays, so they are kept until it stops.
    musicBytes_ = std::move(*bytes);
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size())), 1);
    if (!music_) {
        musicBytes_ = {};
        return;
    }
    applyMusicVolume();
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) stopMusic();
}

void SdlAudioBackend::stopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_ = {};
}

void SdlAudioBackend::setMusicPosition(double seconds) {
    if (music_ && seconds > 0.0) Mix_SetMusicPosition(seconds);
}

void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

bool SdlAudioBackend::isMusicPlaying() const {
    // The mixer counts paused music as playing.
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    applyMusicVolume();
}

void SdlAudioBackend::applyMusicVolume() {
    Mix_VolumeMusic(muted_ ? 0 : mixerVolume(masterVolume_ * musicVolume_));
}

Mix_Chunk* SdlAudioBackend::decoded(const std::string& file) {
    if (auto found = chunks_.find(file); found != chunks_.end()) return found->second;
    auto bytes = Assets::read(file);
    Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1) : nullptr;
    chunks_[file] = chunk;
    return chunk;
}

int SdlAudioBackend::takeFreeChannel() {
    // A paused channel counts as playing, so it is never handed out again.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && channels_.size() < kMostChannels) {
        channel = static_cast<int>(channels_.size());
        channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)));
    }
    return channel < static_cast<int>(channels_.size()) ? channel : -1;
}

unsigned SdlAudioBackend::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    Mix_Chunk* chunk = decoded(file);
    const int channel = chunk ? takeFreeChannel() : -1;
    if (channel < 0) return 0;
    channels_[static_cast<std::size_t>(channel)] = Channel{nextEffectId_, gain};
    applyVolume(channel);
    const float left = std::clamp(1.0f - pan, 0.0f, 1.0f), right = std::clamp(1.0f + pan, 0.0f, 1.0f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        channels_[static_cast<std::size_t>(channel)] = Channel{};
        return 0;
    }
    return nextEffectId_++;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    const auto found = std::find_if(channels_.begin(), channels_.end(), [id](const Channel& c) { return c.id == id; });
    return found == channels_.end() ? -1 : static_cast<int>(found - channels_.begin());
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    if (const int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    if (const int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::stopEffect(unsigned id) {
    if (const int channel = channelOf(id); channel >= 0) {
        Mix_HaltChannel(channel);
        channels_[static_cast<std::size_t>(channel)] = Channel{};
    }
}

void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channels_.begin(), channels_.end(), Channel{});
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) applyVolume(static_cast<int>(channel));
}

void SdlAudioBackend::applyVolume(int channel) {
    const float gain = channels_[static_cast<std::size_t>(channel)].gain;
    Mix_Volume(channel, muted_ ? 0 : mixerVolume(masterVolume_ * gain * effectsVolume_));
}

void SdlAudioBackend::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    setMuted(muted_);
}

void SdlAudioBackend::setMuted(bool muted) {
    muted_ = muted;
    applyMusicVolume();
    for (std::size_t channel = 0; channel < channels_.size(); ++channel) applyVolume(static_cast<int>(channel));
}

}  // namespace engine
