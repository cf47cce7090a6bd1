// Every desktop test runs on SDL's offscreen video driver with Mesa's software renderer and
// without a sound device, as on a machine with no display; the program they start inherits it.
#include <cstdlib>

namespace {

const bool kOffscreen = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // Mesa keeps allocations until exit, which the leak checker would report.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    return true;
}();

}  // namespace
