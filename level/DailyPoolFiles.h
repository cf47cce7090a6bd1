// The files that hold each scene's pool of candidate differences for today's puzzle, and the
// shape of a pool: the generator writes them, the game reads them.
#pragma once

#include <cstdio>
#include <string>

// Every pool holds exactly this many candidates, numbered 1..kDailyPoolSize, and any two of
// them are compatible (their marker boxes keep apart), so any seven make a puzzle.
constexpr int kDailyPoolSize = 24;
constexpr int kDailyDifferences = 7;
// The least gap, in picture pixels, between two candidates' marker boxes.
constexpr int kDailyBoxGap = 4;

// The candidates' patches of a scene 1..50, one above the other ("Daily_Pool_07.png").
inline std::string dailyPoolPicture(int scene) {
    char name[32];
    std::snprintf(name, sizeof name, "Daily_Pool_%02d.png", scene);
    return name;
}

// The table of a scene's candidates: where each marker and patch goes ("Daily_Pool_07.txt").
inline std::string dailyPoolTable(int scene) {
    char name[32];
    std::snprintf(name, sizeof name, "Daily_Pool_%02d.txt", scene);
    return name;
}
