#pragma once
// Death tests that must start from a fresh process, where statics are made in a real run's order.
// A guest binary under a user-mode emulator cannot exec itself, so there the case forks instead;
// ctest runs each test in a process of its own, so at the fork no game static is made yet.
#include <gtest/gtest.h>

inline void useFreshProcessDeathTests() {
#ifdef QUILMORE_EMULATED
    GTEST_FLAG_SET(death_test_style, "fast");
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
}
