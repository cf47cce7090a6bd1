// Checks for misuse by a caller: a debug build stops with the message, a release build lets
// the caller skip the request.
#pragma once

namespace engine::detail {

[[noreturn]] void failMisuse(const char* message, const char* file, int line);

}  // namespace engine::detail

// Evaluates to the condition, so callers write: if (!ENGINE_EXPECT(ok, "what went wrong")) return;
#ifdef NDEBUG
#define ENGINE_EXPECT(condition, message) static_cast<bool>(condition)
#else
#define ENGINE_EXPECT(condition, message) \
    (static_cast<bool>(condition) ? true : (::engine::detail::failMisuse(message, __FILE__, __LINE__), false))
#endif
