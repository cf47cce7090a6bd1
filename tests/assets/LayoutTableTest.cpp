// The level layout table: the given entries exactly, the designed ones inside their copies
// and apart, the rapid rush objects over their markers, both night markers of a difference
// lit together, and the mode of every level number.
#include "AssetFiles.h"
#include "LevelArt.h"
#include "level/LevelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using namespace assettest;

namespace {

struct Box {
    double x0, y0, x1, y1;
};

Box markerBox(LayoutPoint p) {
    const double h = levelart::kMarkerSize / 2.0;
    return {p.x - h, p.y - h, p.x + h, p.y + h};
}

bool inside(const Box& inner, const Box& outer) {
    return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 && inner.y1 <= outer.y1;
}

const Box kUpperCopy{0, levelart::kUpperBottom, double(levelart::kPictureWidth), levelart::kUpperTop};
const Box kLowerCopy{0, levelart::kLowerBottom, double(levelart::kPictureWidth), levelart::kLowerTop};

// Levels whose entries are given rather than designed, and the given late differences of 32.
bool given(int level, int difference) {
    return level == 1 || level == 6 || level == 12 || level == 35 || (level == 32 && difference >= 2);
}

const DifferenceLayout& at(int level, int difference) {
    return levelLayoutFor(level)->differences[std::size_t(difference - 1)];
}

}  // namespace

// The entries the game was specified with, to the last digit.
TEST(LayoutTable, GivenEntriesAreExact) {
    struct Entry {
        int level, difference;
        double ax, ay, bx, by, dx;
    };
    const Entry entries[] = {
        {1, 1, 161.999298, 723.830933, 161.999298, 307.380432, 0}, {1, 2, 746.398987, 600.338074, 746.398987, 186.591736, 0},
        {1, 3, 701.998962, 850.929443, 701.998962, 441.690186, 0}, {1, 4, 477.599091, 627.380249, 477.599091, 208.225494, 0},
        {1, 5, 435.599121, 814.873108, 435.599121, 395.718414, 0}, {1, 6, 37.199375, 774.309814, 37.199375, 354.253632, 0},
        {1, 7, 154.799316, 599.436584, 154.799316, 186.591736, 0},
        {6, 1, 626.399048, 584.112671, 607.199036, 161.352295, 0}, {6, 2, 735.598999, 729.23938, 735.598999, 314.591675, 0},
        {6, 3, 262.799255, 644.507019, 262.799255, 224.450836, 0}, {6, 4, 317.999207, 847.323792, 317.999207, 433.577515, 0},
        {6, 5, 733.198975, 858.140747, 733.198975, 440.788818, 0}, {6, 6, 112.799347, 644.507019, 112.799347, 227.155075, 0},
        {6, 7, 387.599152, 775.211182, 387.599152, 363.26767, 0},
        {12, 1, 167.999298, 794.140747, 167.999298, 382.197296, 0}, {12, 2, 500.399109, 759.887207, 500.399109, 341.633881, 0},
        {12, 3, 698.398987, 642.704163, 698.398987, 227.155075, 0},
        {12, 4, 172.799316, 545.352112, 172.799316, 122.591759, -1000}, {12, 5, 376.799194, 621.971802, 376.799194, 204.619843, -1000},
        {12, 6, 671.998962, 862.647705, 671.998962, 448.000061, -1000}, {12, 7, 739.198975, 576.901428, 739.198975, 159.5495, -1000},
        {32, 2, 532.799072, 647.211243, 532.799072, 234.366348, -1000}, {32, 3, 697.198975, 681.464722, 697.198975, 268.619812, -1000},
        {32, 4, 95.999344, 777.915405, 95.999344, 374.084595, -1000}, {32, 5, 542.399048, 799.549194, 542.399048, 387.605713, -1000},
        {32, 6, 263.999237, 660.732361, 263.999237, 243.380463, -1000}, {32, 7, 25.199375, 588.61969, 25.199375, 183.887497, -1000},
        {35, 1, 673.199036, 567.887329, 673.199036, 149.633972, 0}, {35, 2, 161.999298, 268.619812, 161.999298, 690.478821, 0},
        {35, 3, 567.599121, 647.211243, 567.599121, 216.338165, 0}, {35, 4, 328.799225, 850.929443, 328.799225, 425.464844, 0},
        {35, 5, 26.399382, 572.394348, 26.399382, 149.633972, 0}, {35, 6, 686.398987, 866.253357, 686.398987, 444.394409, 0},
        {35, 7, 125.999329, 556.169006, 125.999329, 137.014297, 0},
    };
    for (const Entry& e : entries) {
        const DifferenceLayout& d = at(e.level, e.difference);
        SCOPED_TRACE("level " + std::to_string(e.level) + " difference " + std::to_string(e.difference));
        EXPECT_DOUBLE_EQ(d.a.x, e.ax);
        EXPECT_DOUBLE_EQ(d.a.y, e.ay);
        EXPECT_DOUBLE_EQ(d.b.x, e.bx);
        EXPECT_DOUBLE_EQ(d.b.y, e.by);
        EXPECT_DOUBLE_EQ(d.dx, e.dx);
    }
}

// Only the late rapid rush differences start off the screen; every other one is findable.
TEST(LayoutTable, OnlyLateRapidDifferencesStartOffScreen) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (int i = 1; i <= kDifferencesPerLevel; ++i) {
            const bool late = (level == 12 && i >= 4) || (level == 32 && i >= 2);
            EXPECT_EQ(at(level, i).dx, late ? -1000.0 : 0.0) << "level " << level << " difference " << i;
        }
    EXPECT_EQ(levelLayoutFor(0), nullptr);
    EXPECT_EQ(levelLayoutFor(51), nullptr);
}

// A designed marker whose box leaves its copy, or whose partner is not the same spot of the
// other copy, covers a place the picture cannot make differ.
TEST(LayoutTable, DesignedMarkersSitOnTheSameSpotOfBothCopies) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (int i = 1; i <= kDifferencesPerLevel; ++i) {
            if (given(level, i)) continue;
            const DifferenceLayout& d = at(level, i);
            SCOPED_TRACE("level " + std::to_string(level) + " difference " + std::to_string(i));
            const bool inverted = d.a.y < 512;
            const LayoutPoint up = inverted ? d.b : d.a, low = inverted ? d.a : d.b;
            EXPECT_GE(up.x, 40.0);
            EXPECT_LE(up.x, 728.0);
            EXPECT_TRUE(inside(markerBox(up), kUpperCopy));
            EXPECT_TRUE(inside(markerBox(low), kLowerCopy));
            EXPECT_EQ(low.x, up.x);
            EXPECT_DOUBLE_EQ(up.y - low.y, levelart::kCopyOffset);
        }
}

// Marker A lies in the lower copy in exactly two pairs, level 35's second and level 37's
// third; anywhere else it is in the upper copy.
TEST(LayoutTable, OnlyTwoPairsStartInTheLowerCopy) {
    std::vector<std::pair<int, int>> inverted;
    for (int level = 1; level <= kLevelCount; ++level)
        for (int i = 1; i <= kDifferencesPerLevel; ++i) {
            const DifferenceLayout& d = at(level, i);
            EXPECT_NE(d.a.y > 512, d.b.y > 512) << "level " << level << " difference " << i << ": one in each copy";
            if (d.a.y < 512) inverted.emplace_back(level, i);
        }
    EXPECT_EQ(inverted, (std::vector<std::pair<int, int>>{{35, 2}, {37, 3}}));
}

// Two differences whose boxes overlap make one touch find the wrong one.
TEST(LayoutTable, DifferencesOfALevelKeepApart) {
    for (int level = 1; level <= kLevelCount; ++level)
        for (int i = 1; i <= kDifferencesPerLevel; ++i)
            for (int j = i + 1; j <= kDifferencesPerLevel; ++j) {
                // Compare the points that lie in the upper copy, mapping lower ones up.
                auto upper = [&](const DifferenceLayout& d) {
                    return d.a.y > 512 ? d.a : LayoutPoint{d.b.x, d.b.y};
                };
                const LayoutPoint p = upper(at(level, i)), q = upper(at(level, j));
                const double apart = std::hypot(p.x - q.x, p.y - q.y);
                const double chebyshev = std::max(std::fabs(p.x - q.x), std::fabs(p.y - q.y));
                if (given(level, i) && given(level, j)) continue;  // as specified, some touch
                EXPECT_GE(chebyshev, double(levelart::kMarkerSize)) << "level " << level << ": " << i << " and " << j;
                EXPECT_GE(apart, 100.0) << "level " << level << ": " << i << " and " << j;
            }
}

// A rapid rush object that sticks out of its marker box shows a change the player cannot
// touch; one off its marker makes the revealed difference unfindable where it is seen.
TEST(LayoutTable, RapidObjectsLieInsideTheirMarkerBoxes) {
    for (const auto& o : levelart::kRapidObjects) {
        const Image sprite = loadPicture(o.file);
        ASSERT_GT(sprite.width, 0) << o.file;
        const DifferenceLayout& d = at(o.level, o.difference);
        const bool upper = o.centre.y > 512;
        const LayoutPoint marker = (d.a.y > 512) == upper ? d.a : d.b;
        const Box sprite_box{o.centre.x - sprite.width / 2.0, o.centre.y - sprite.height / 2.0,
                             o.centre.x + sprite.width / 2.0, o.centre.y + sprite.height / 2.0};
        EXPECT_TRUE(inside(sprite_box, markerBox(marker))) << o.file;
        EXPECT_TRUE(inside(sprite_box, upper ? kUpperCopy : kLowerCopy)) << o.file;
        EXPECT_GE(sprite.width, 24) << o.file << " is too small to see";
    }
}

// On a night level a difference whose two markers are never lit together is one the player
// can only compare from memory, or not see at all.
TEST(LayoutTable, NightDifferencesComeIntoTheTorchLightInBothCopiesAtOnce) {
    std::vector<levelart::Point> path{kTorchStart};
    levelart::Point from = kTorchStart;
    for (const TorchMove& move : kTorchPath) {
        const levelart::Point to = move.to;
        const int steps = int(std::hypot(to.x - from.x, to.y - from.y)) + 1;
        for (int k = 1; k <= steps; ++k)
            path.push_back({from.x + (to.x - from.x) * k / steps, from.y + (to.y - from.y) * k / steps});
        from = to;
    }
    // The shade's holes stand one copy offset apart above and below its centre.
    auto lit = [](LayoutPoint p, const levelart::Point& c) {
        const Box b = markerBox(p);
        for (int k = -2; k <= 2; ++k) {
            double far = 0;
            for (double x : {b.x0, b.x1})
                for (double y : {b.y0, b.y1})
                    far = std::max(far, std::hypot(x - c.x, y - (c.y + k * levelart::kCopyOffset)));
            if (far <= levelart::kHoleRadius) return true;
        }
        return false;
    };
    for (int level : {4, 24, 44})
        for (int i = 1; i <= kDifferencesPerLevel; ++i) {
            const DifferenceLayout& d = at(level, i);
            EXPECT_TRUE(std::any_of(path.begin(), path.end(),
                                    [&](const levelart::Point& c) { return lit(d.a, c) && lit(d.b, c); }))
                << "level " << level << " difference " << i;
        }
}

// The shade picture: fully lit holes as large as the reach above assumes, one copy offset
// apart, dark beyond their edges, and the same one copy offset further down everywhere, so
// both copies are lit alike wherever the shade stands.
TEST(LayoutTable, NightShadeLightsBothCopiesAlike) {
    const Image shade = loadPicture("Night_Mode_Find_Background.png");
    ASSERT_EQ(shade.width, levelart::kShadeWidth);
    ASSERT_EQ(shade.height, levelart::kShadeHeight);
    const double cx = shade.width / 2.0, cy = shade.height / 2.0;
    const double rIn = levelart::kHoleRadius - 2, rOut = levelart::kHoleRadius + levelart::kHoleSoftEdge + 4;
    for (int hole = -1; hole <= 1; ++hole) {
        const double hy = cy + hole * levelart::kCopyOffset;
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            EXPECT_LE(shade.at(int(cx + rIn * std::cos(a)), int(hy + rIn * std::sin(a)))[3], 8) << hole << " " << k;
            if (k % 4 == 0) {  // beside the hole; above and below it the next hole's edge meets it
                EXPECT_GE(shade.at(int(cx + rOut * std::cos(a)), int(hy))[3], 230) << hole << " " << k;
            }
        }
    }
    EXPECT_GE(shade.at(0, 0)[3], 230);
    const int offset = int(levelart::kCopyOffset);
    int unlike = 0;
    for (int y = 0; y + offset < shade.height; y += 3)
        for (int x = 0; x < shade.width; x += 3)
            unlike += std::memcmp(shade.at(x, y), shade.at(x, y + offset), 4) != 0;
    EXPECT_EQ(unlike, 0);
}

TEST(LayoutTable, ModeOfEveryLevelNumber) {
    struct Case {
        int level;
        LevelMode mode;
        const char* name;
    };
    const Case cases[] = {
        {1, LevelMode::Plain, "plain"},     {3, LevelMode::Plain, "plain"},     {4, LevelMode::Night, "night"},
        {24, LevelMode::Night, "night"},    {44, LevelMode::Night, "night"},    {8, LevelMode::Computer, "computer"},
        {28, LevelMode::Computer, "computer"}, {12, LevelMode::Rapid, "rapid"}, {32, LevelMode::Rapid, "rapid"},
        {20, LevelMode::Hard, "hard"},      {40, LevelMode::Hard, "hard"},      {9, LevelMode::Plain, "plain"},
        {10, LevelMode::Plain, "plain"},    {11, LevelMode::Plain, "plain"},    {36, LevelMode::Plain, "plain"},
        {50, LevelMode::Plain, "plain"},    {0, LevelMode::None, "none"},       {51, LevelMode::None, "none"},
        {-4, LevelMode::None, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levelModeFor(c.level), c.mode) << c.level;
        EXPECT_STREQ(levelModeName(levelModeFor(c.level)), c.name) << c.level;
    }
}
