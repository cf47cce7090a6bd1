// The fixed table of every level: where its seven differences are and how it starts.
// The play layer places its markers from it; the asset generator paints the pictures from it.
#pragma once

#include <array>

// How a level opens and is played.
enum class LevelMode { None, Plain, Night, Computer, Rapid, Hard };

// One point in design units (768 x 1024, origin bottom left, y up).
struct LayoutPoint {
    double x;
    double y;
};

// One difference: marker A (Mark_Icon_Up), marker B (Mark_Icon_Down) and the horizontal
// offset in window units added to both after scaling (-1000 keeps a late rapid rush
// difference off the screen until its round reveals it).
struct DifferenceLayout {
    LayoutPoint a;
    LayoutPoint b;
    double dx;
};

struct LevelLayout {
    std::array<DifferenceLayout, 7> differences;  // differences[0] is difference 1
};

constexpr int kLevelCount = 50;
constexpr int kDifferencesPerLevel = 7;

// The layout of a level 1..50, or nullptr for any other number.
const LevelLayout* levelLayoutFor(int level);

// The mode of a level number; LevelMode::None outside 1..50.
LevelMode levelModeFor(int level);

// "plain", "night", "computer", "rapid", "hard" or "none".
const char* levelModeName(LevelMode mode);
