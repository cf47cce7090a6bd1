// The game's random numbers: one seedable Mersenne twister.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Random.h"

namespace {

struct SeedCase {
    std::uint32_t seed;
    std::vector<std::uint32_t> first;  // the standard 32-bit twister's first outputs
};

// Catches a generator other than the standard 32-bit twister, or a seed that is not applied
// in full, either of which would make runs differ between machines.
TEST(ServicesRandom, SeedGivesTheStandardTwisterSequence) {
    const SeedCase cases[] = {
        {1u, {1791095845u, 4282876139u, 3093770124u, 4005303368u, 491263u}},
        {42u, {1608637542u, 3421126067u, 4083286876u, 787846414u, 3143890026u}},
        {0xFFFFFFFFu, {419326371u, 479346978u, 3918654476u, 2416749639u, 3388880820u}},
    };
    for (const SeedCase& c : cases) {
        engine::seedRandom(c.seed);
        std::vector<std::uint32_t> drawn;
        for (std::size_t i = 0; i < c.first.size(); ++i) drawn.push_back(engine::random32());
        EXPECT_EQ(drawn, c.first) << "seed " << c.seed;
    }
    // The standard's own check: the 10000th output from the default seed.
    engine::seedRandom(5489u);
    for (int i = 1; i < 10000; ++i) engine::random32();
    EXPECT_EQ(engine::random32(), 4123659995u);
    engine::seedRandom(1);
}

}  // namespace
