/*
 * Turns a date into a scene and a set of distinct picks, keeping no state between calls. The day
 * number feeds both the scene formula and the seed, and the seeded generator then drives a shuffle
 * that stops once enough slots are picked.
 */
#include "level/DailyRule.h"

#include <cstdint>
#include <numeric>

#include "level/LevelLayout.h"

namespace {

constexpr long long kSceneStep = 17;  // coprime to 50, so consecutive dates never share a scene
constexpr std::uint64_t kSeedOffset = 0x5D41402ABC4B2A76ull;

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

DailyChoice dailyChoiceFor(const CalendarDate& date) {
    const long long n = dayNumberOf(date);
    DailyChoice choice;
    // A C++ remainder keeps the sign, so kLevelCount is added and reduced again: day -1 gives -17,
    // then 33, so scene 34.
    choice.scene = int(1 + ((kSceneStep * n) % kLevelCount + kLevelCount) % kLevelCount);
    std::uint64_t state = static_cast<std::uint64_t>(n) + kSeedOffset;
    std::array<int, kDailyPoolSize> slots{};
    std::iota(slots.begin(), slots.end(), 1);
    for (int k = 0; k < kDailyDifferences; ++k) {
        const int i = kDailyPoolSize - k;  // slots 1..i are still to choose from
        const int j = 1 + int(splitmix64(state) % std::uint64_t(i));
        // The pick moves to slot i, beyond the reach of the later, smaller ranges, so no number
        // comes twice.
        std::swap(slots[std::size_t(i - 1)], slots[std::size_t(j - 1)]);
        choice.differences[std::size_t(k)] = slots[std::size_t(i - 1)];
    }
    return choice;
}
