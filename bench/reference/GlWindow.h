// The references' window: SDL's video, a window of the size asked and an OpenGL ES 2 context
// made current in it, as the game's own window has.
#pragma once

#include <SDL.h>

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// Both null (and SDL's error set) when any step fails; close() undoes what was done.
inline GlWindow openGlWindow(const char* title, int width, int height) {
    GlWindow opened;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return opened;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    opened.window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_OPENGL);
    opened.context = opened.window ? SDL_GL_CreateContext(opened.window) : nullptr;
    return opened;
}

inline void closeGlWindow(GlWindow& opened) {
    if (opened.context) {
        SDL_GL_DeleteContext(opened.context);
    }
    if (opened.window) {
        SDL_DestroyWindow(opened.window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    opened = GlWindow();
}
