// A hidden window with an OpenGL ES 2.0 context on SDL's offscreen driver, made current, for
// rendering tests; one per process.
#pragma once

#include <string>

namespace render_test {

// The context, made on first use and kept until the process ends; nullptr-free: false with the
// reason when no context can be had.
bool ensureGlContext(std::string* error);

}  // namespace render_test
