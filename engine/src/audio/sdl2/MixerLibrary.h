// SDL2_mixer, loaded when sound first opens rather than with the program: it and the decoders
// it links pull in some twenty libraries that the first frame does not need.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::detail {

#define QUILMORE_MIXER_FUNCTIONS(F)                                                                             \
    F(Init) F(Quit) F(OpenAudio) F(CloseAudio) F(AllocateChannels) F(LoadMUS_RW) F(FreeMusic) F(PlayMusic)      \
    F(HaltMusic) F(PauseMusic) F(ResumeMusic) F(PlayingMusic) F(PausedMusic) F(VolumeMusic)                      \
    F(LoadWAV_RW) F(FreeChunk) F(GroupAvailable) F(PlayChannel) F(HaltChannel) F(Pause) F(Resume) F(Volume)     \
    F(SetPanning)

// The mixer's functions, by their names without "Mix_".
struct MixerLibrary {
#define QUILMORE_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    QUILMORE_MIXER_FUNCTIONS(QUILMORE_MIXER_POINTER)
#undef QUILMORE_MIXER_POINTER
};

// Loads the library once, from any thread; later calls return the same. nullptr, and why in
// `error`, when it or one of its functions is missing.
const MixerLibrary* loadMixerLibrary(std::string* error = nullptr);

}  // namespace engine::detail
