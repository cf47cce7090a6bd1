// Where the level pictures put their two copies and how big the markers and the torch hole
// are. Shared by the generator and the asset tests, so both measure the same rectangles.
#pragma once

#include <array>

#include "level/LevelLayout.h"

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

// The night shade: a dark sheet with a column of lit holes, one copy offset apart, so the
// same place of both copies is lit at once. Each hole is fully lit within this radius of its
// centre; the middle one sits at the picture's centre.
constexpr int kShadeWidth = 1540;
constexpr int kShadeHeight = 1380;
constexpr double kHoleRadius = 200.0;
constexpr double kHoleSoftEdge = 34.0;

using Point = LayoutPoint;

// The rapid rush objects, as the play layer places them.
using RapidObject = RapidRushObject;
inline constexpr const std::array<RapidRushObject, 10>& kRapidObjects = kRapidRushObjects;

}  // namespace levelart
