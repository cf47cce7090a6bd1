/*
 * Keeps the outcome of the first call in two function statics, so later calls return the same
 * context or repeat the same failure.
 */
#include "GlContext.h"

#include <SDL2/SDL.h>

namespace render_test {

bool ensureGlContext(std::string* error) {
    static SDL_GLContext context = nullptr;
    static std::string failure;
    if (context) return true;
    // The prefixes set below keep this non-empty after any failure, so setup is not retried.
    if (!failure.empty()) {
        *error = failure;
        return false;
    }
    // SDL_Init picks the video driver, so the hint must come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        failure = std::string("SDL video: ") + SDL_GetError();
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // Large enough for a phone frame; smaller frames draw in its bottom-left corner.
        SDL_Window* window = SDL_CreateWindow("render-test", 0, 0, 1080, 1920, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // Creating the context also makes it current; a null window shares the failure path below.
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) failure = std::string("OpenGL ES 2.0 context: ") + SDL_GetError();
    }
    if (context) return true;
    *error = failure;
    return false;
}

}  // namespace render_test
