// The game's random numbers: one seedable Mersenne twister.
#include <gtest/gtest.h>

#include <random>

#include "engine/Random.h"

namespace {

// Catches a generator other than the standard 32-bit twister, or a seed that is not applied
// in full, either of which would make runs differ between machines.
TEST(ServicesRandom, SeedGivesTheStandardTwisterSequence) {
    for (std::uint32_t seed : {1u, 42u, 0xFFFFFFFFu}) {
        engine::seedRandom(seed);
        std::mt19937 reference(seed);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(engine::random32(), reference()) << "seed " << seed;
    }
    engine::seedRandom(1);
}

}  // namespace
