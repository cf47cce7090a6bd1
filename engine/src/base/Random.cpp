// The game's random numbers: one Mersenne twister, seed 1 until seeded.
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
    static std::mt19937 g(1);
    return g;
}

}  // namespace

void seedRandom(std::uint32_t seed) {
    generator().seed(seed);
}

std::uint32_t random32() {
    return static_cast<std::uint32_t>(generator()());
}

}  // namespace engine
