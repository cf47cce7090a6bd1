// Every file the game can ask for, with each numbered pattern expanded: the one list of asset
// names. The generator writes exactly these (it checks its makers against the list both ways);
// the asset tests check that each one is there.
#pragma once

#include <string>
#include <vector>

#include "level/Chapters.h"

namespace assetlist {

enum class Kind { Picture, Sound, Particles, Font, Text };

struct Asset {
    std::string name;
    Kind kind;
};

// All assets in a fixed order.
const std::vector<Asset>& all();

// A numbered family of files: one printf pattern filled with each number from first to last
// (down when first is the larger).
struct Family {
    const char* pattern;
    int first;
    int last;
};

inline constexpr Family kLoadingDots{"Loading_0%d.png", 1, 3};
inline constexpr Family kChapterCards{"Chapter_0%d.png", 1, kChapterCount};
inline constexpr Family kMarkers{"Mark_Icon_0%d.png", 1, 5};
inline constexpr Family kRedMarkers{"Red_Mark_Icon_0%d.png", 1, 5};
inline constexpr Family kStars{"Star_0%d.png", 1, 3};
inline constexpr Family kBoxStars{"Box_Stars_0%d.png", 1, 3};  // a level's best rating on its box
inline constexpr Family kHintCounts{"Hint_Numeric_0%d.png", 0, 20};
inline constexpr Family kFoundCounts{"Numeric_Sequence_%d.png", 0, 7};
inline constexpr Family kRounds{"Difference_Round_0%d.png", 1, 7};
inline constexpr Family kCountdown{"0%d.png", 20, 1};  // "020.png" down to "01.png"

// The name of number n in a family.
std::string nameIn(const Family& family, int n);
// The numbers of a family in its order.
std::vector<int> numbersOf(const Family& family);

// The level picture of a level 1..50: "Level_0%d.png" up to 9, "Level_%d.png" after.
std::string levelPictureName(int level);
// The level box of a level 1..50, as its chapter names it.
std::string levelBoxName(int level);

}  // namespace assetlist
