// Finds SDL2_mixer by its soname and takes each function the backend calls.
#include "audio/sdl2/MixerLibrary.h"

#include <dlfcn.h>

namespace engine::detail {
namespace {

struct Loaded {
    MixerLibrary functions;
    std::string problem;  // empty once every function was found
};

Loaded load() {
    Loaded loaded;
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        loaded.problem = why ? why : "libSDL2_mixer-2.0.so.0 cannot be loaded";
        return loaded;
    }
    // The library stays loaded for the rest of the process.
#define QUILMORE_MIXER_TAKE(name)                                                                  \
    loaded.functions.name = reinterpret_cast<decltype(&::Mix_##name)>(dlsym(library, "Mix_" #name)); \
    if (!loaded.functions.name && loaded.problem.empty()) loaded.problem = "SDL2_mixer has no Mix_" #name;
    QUILMORE_MIXER_FUNCTIONS(QUILMORE_MIXER_TAKE)
#undef QUILMORE_MIXER_TAKE
    return loaded;
}

}  // namespace

const MixerLibrary* loadMixerLibrary(std::string* error) {
    static const Loaded loaded = load();
    if (!loaded.problem.empty()) {
        if (error) *error = loaded.problem;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace engine::detail
