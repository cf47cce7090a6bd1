// The three chapters: which levels each holds and how its level box pictures are named.
// Chapter select, level select and the asset generator all read this table.
#pragma once

#include <array>

#include "level/LevelLayout.h"

struct Chapter {
    int first;               // first level of the chapter
    int last;                // last level of the chapter
    const char* boxPattern;  // the level box picture, filled with the level number
};

// Chapter 1's boxes always carry a zero before the number, also for levels 10-15.
inline constexpr std::array<Chapter, 3> kChapters{{
    {1, 15, "Chapter_Box_0%d.png"},
    {16, 30, "Chapter_Box_%d.png"},
    {31, 50, "Chapter_Box_%d.png"},
}};

inline constexpr int kChapterCount = int(kChapters.size());

static_assert(kChapters.front().first == 1 && kChapters.back().last == kLevelCount,
              "the chapters hold every level");

// The chapter 1..3 of a level 1..50.
constexpr int chapterNumberOfLevel(int level) {
    int number = 1;
    while (number < kChapterCount && level > kChapters[std::size_t(number - 1)].last) ++number;
    return number;
}

// The chapter of a number 1..3, or nullptr for any other number.
constexpr const Chapter* chapterByNumber(int number) {
    return number >= 1 && number <= kChapterCount ? &kChapters[std::size_t(number - 1)] : nullptr;
}

constexpr const Chapter& chapterOfLevel(int level) { return *chapterByNumber(chapterNumberOfLevel(level)); }
