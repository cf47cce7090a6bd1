// How many frames old the back buffer is once a frame has been presented, where the window's
// EGL surface says (EGL_EXT_buffer_age): a renderer told it draws only what changed since. EGL
// is looked up only if SDL has loaded it already, so nothing more is loaded at start.
#pragma once

namespace engine::detail {

class BackBufferAge {
public:
    // Looks for the context's EGL surface; call with the context current.
    BackBufferAge();
    // Whether the surface tells its buffers' age at all.
    bool told() const { return querySurface_ != nullptr; }
    // 0 when not known: another kind of context, no extension, or a buffer never drawn.
    int query() const;

private:
    using GetDisplay = void* (*)();
    using GetSurface = void* (*)(int);
    using QuerySurface = unsigned (*)(void*, void*, int, int*);
    GetDisplay getDisplay_ = nullptr;
    GetSurface getSurface_ = nullptr;
    QuerySurface querySurface_ = nullptr;
};

}  // namespace engine::detail
