/*
 * Finds EGL's functions at run time and uses them to ask the current surface how old its back
 * buffer is. The constructor decides once whether that is possible, and querySurface_ holds the
 * answer: null makes told() false and query() return 0.
 */
#include "platform/sdl2/BackBufferAge.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstring>

namespace engine::detail {

BackBufferAge::BackBufferAge() {
    // RTLD_NOLOAD yields a handle only if the library is already in the process.
    void* egl = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!egl) return;
    auto getContext = reinterpret_cast<void* (*)()>(dlsym(egl, "eglGetCurrentContext"));
    auto queryString = reinterpret_cast<const char* (*)(void*, int)>(dlsym(egl, "eglQueryString"));
    getDisplay_ = reinterpret_cast<GetDisplay>(dlsym(egl, "eglGetCurrentDisplay"));
    getSurface_ = reinterpret_cast<GetSurface>(dlsym(egl, "eglGetCurrentSurface"));
    querySurface_ = reinterpret_cast<QuerySurface>(dlsym(egl, "eglQuerySurface"));
    dlclose(egl);  // SDL still holds it
    const bool found = getContext && queryString && getDisplay_ && getSurface_ && querySurface_;
    // A context of another kind (GLX) beside a loaded EGL has no EGL context current.
    const bool current = found && getContext() != EGL_NO_CONTEXT;
    const char* extensions = current ? queryString(getDisplay_(), EGL_EXTENSIONS) : nullptr;
    if (!extensions || !std::strstr(extensions, "EGL_EXT_buffer_age")) querySurface_ = nullptr;
}

int BackBufferAge::query() const {
    if (!querySurface_) return 0;
    void* surface = getSurface_(EGL_DRAW);
    int age = 0;
    // A failed query also reports 0, the same as an unknown age.
    if (surface == EGL_NO_SURFACE || !querySurface_(getDisplay_(), surface, EGL_BUFFER_AGE_EXT, &age)) return 0;
    return age;
}

}  // namespace engine::detail
