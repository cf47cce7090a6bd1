// A seeded random player for long runs: taps anywhere and on buttons, presses back, pauses,
// goes to the background and comes back, wins and loses levels, across every screen.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tools/sim/SimSession.h"

struct SoakSample {
    double seconds;           // simulated time since the soak began
    std::size_t nodes;        // nodes of the running scene
    std::size_t heapBytes;    // heap in use by the whole process
};

struct SoakReport {
    std::vector<SoakSample> samples;    // about one a simulated minute
    std::vector<SoakSample> hourPeaks;  // the largest node count and heap of each simulated hour
    std::size_t runs = 0;               // sessions (the game ends the program now and then)
    std::size_t levelsWon = 0;
    std::size_t levelsLost = 0;
    std::vector<int> levelsPlayed;      // how often each level 1..50 was set up (index 0 unused)
    std::vector<std::string> scenes;    // every screen seen
    std::vector<std::string> errors;    // error events and failed checks
};

// Plays for the given simulated seconds; progress is kept in settingsFile across the runs.
// sample is called about every simulated minute (for progress output).
SoakReport soak(std::uint32_t seed, double seconds, const std::string& settingsFile,
                const std::function<void(const SoakSample&)>& sample = {});

// "" when the soak had no error and neither nodes nor heap grew: the peaks of the last third
// of the samples stay within a fifth (and a small margin) of the peaks before it.
std::string soakVerdict(const SoakReport& report);

// Heap in use by the process, as the allocator (or the address sanitizer's) counts it.
std::size_t heapInUse();
