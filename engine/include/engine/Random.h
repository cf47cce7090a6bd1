// The game's one source of uniform 32-bit random numbers (a seeded Mersenne twister, so a seed
// gives the same numbers on every machine).
#pragma once

#include <cstdint>

namespace engine {

void seedRandom(std::uint32_t seed);
std::uint32_t random32();

}  // namespace engine
