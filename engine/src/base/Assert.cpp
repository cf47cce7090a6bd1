// Reports a caller's misuse in debug builds.
#include "base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void failMisuse(const char* message, const char* file, int line) {
    std::fprintf(stderr, "engine: %s (%s:%d)\n", message, file, line);
    std::abort();
}

}  // namespace engine::detail
