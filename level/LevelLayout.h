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

// A rapid rush object: the picture that makes a late difference once its round reveals it,
// centred by the play layer at scale 1. In the order the play layer adds them.
struct RapidRushObject {
    const char* file;
    int level;
    int difference;  // 1..7
    LayoutPoint centre;
};

inline constexpr std::array<RapidRushObject, 10> kRapidRushObjects{{
    {"Level_Object_04.png", 12, 4, {172.799316, 540.845093}},
    {"Level_Object_05.png", 12, 5, {375.599182, 621.070435}},
    {"Level_Object_06.png", 12, 6, {669.598999, 862.647705}},
    {"Level_Object_07.png", 12, 7, {744.0, 573.0}},
    {"32Level_Object_06.png", 32, 2, {525.599121, 636.394348}},
    {"32Level_Object_03.png", 32, 3, {700.79895, 680.563354}},
    {"32Level_Object_05.png", 32, 4, {97.199348, 775.211182}},
    {"32Level_Object_01.png", 32, 5, {541.199097, 797.746399}},
    {"32Level_Object_04.png", 32, 6, {272.399231, 246.986038}},
    {"32Level_Object_07.png", 32, 7, {32.399368, 172.169174}},
}};

// The night shade: where it starts, and each move of its torch path (straight, at constant
// speed) with the point it ends on and its seconds.
struct TorchMove {
    LayoutPoint to;
    double seconds;
};

inline constexpr LayoutPoint kTorchStart{123.599312, 577.802795};

inline constexpr std::array<TorchMove, 16> kTorchPath{{
    {{700.79895, 577.802795}, 7},  {{47.999367, 347.943756}, 9},  {{766.798889, 338.929657}, 7},
    {{766.798889, 596.732422}, 7}, {{604.799011, 596.732422}, 4}, {{604.799011, 340.732513}, 7},
    {{441.599121, 340.732513}, 4}, {{441.599121, 581.408447}, 7}, {{249.599274, 581.408447}, 4},
    {{249.599274, 349.746582}, 7}, {{67.199364, 345.239532}, 4},  {{67.199364, 596.732422}, 7},
    {{760.79895, 497.577454}, 4},  {{58.799358, 497.577454}, 7},  {{63.599339, 353.352234}, 4},
    {{723.598999, 353.352234}, 7},
}};

constexpr int kLevelCount = 50;
constexpr int kDifferencesPerLevel = 7;

// The layout of a level 1..50, or nullptr for any other number.
const LevelLayout* levelLayoutFor(int level);

// The mode of a level number; LevelMode::None outside 1..50.
LevelMode levelModeFor(int level);

// "plain", "night", "computer", "rapid", "hard" or "none".
const char* levelModeName(LevelMode mode);
