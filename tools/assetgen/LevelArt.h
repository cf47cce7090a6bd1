// Where the level pictures put their two copies and how big the markers and the torch hole
// are. Shared by the generator and the asset tests, so both measure the same rectangles.
#pragma once

#include <array>

namespace levelart {

// The level picture: 768 wide, centred on the window at (384, 512).
constexpr int kPictureWidth = 768;
constexpr int kPictureHeight = 834;
constexpr double kPictureTop = 512.0 + kPictureHeight / 2.0;  // design y of pixel row 0

// Each copy of the scene: full width, 410 high; the lower copy lies 418 below the upper one.
constexpr int kCopyHeight = 410;
constexpr double kCopyOffset = 418.0;
constexpr double kUpperTop = 720.0 + kCopyHeight / 2.0;  // design y 925
constexpr double kUpperBottom = 720.0 - kCopyHeight / 2.0;  // design y 515
constexpr double kLowerTop = kUpperTop - kCopyOffset;  // design y 507
constexpr double kLowerBottom = kUpperBottom - kCopyOffset;  // design y 97
constexpr int kUpperRow = int(kPictureTop - kUpperTop);  // first pixel row of the upper copy
constexpr int kLowerRow = kUpperRow + int(kCopyOffset);

// Mark_Icon_05.png is square; its bounding box is the hit area of a difference.
constexpr int kMarkerSize = 76;

// The night shade: a dark sheet whose hole is fully lit within this radius of its centre.
constexpr int kShadeWidth = 1540;
constexpr int kShadeHeight = 1380;
constexpr double kHoleRadius = 200.0;
constexpr double kHoleSoftEdge = 34.0;

struct Point {
    double x;
    double y;
};

// Where the torch shade starts and the end points of its sixteen moves (design points).
constexpr Point kTorchStart{123.599312, 577.802795};
constexpr std::array<Point, 16> kTorchPath{{
    {700.79895, 577.802795}, {47.999367, 347.943756}, {766.798889, 338.929657},
    {766.798889, 596.732422}, {604.799011, 596.732422}, {604.799011, 340.732513},
    {441.599121, 340.732513}, {441.599121, 581.408447}, {249.599274, 581.408447},
    {249.599274, 349.746582}, {67.199364, 345.239532}, {67.199364, 596.732422},
    {760.79895, 497.577454}, {58.799358, 497.577454}, {63.599339, 353.352234},
    {723.598999, 353.352234},
}};

// A rapid rush object: its picture, the level, the difference it makes and where the play
// screen centres it (scale 1).
struct RapidObject {
    const char* file;
    int level;
    int difference;  // 1..7
    Point centre;
};

constexpr std::array<RapidObject, 10> kRapidObjects{{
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

}  // namespace levelart
