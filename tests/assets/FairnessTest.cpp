// The fairness check over all fifty level pictures: outside the marker boxes the two copies
// are the same pixels, and inside every box they differ clearly, to normal eyes and to eyes
// missing any one kind of cone, also once the rapid rush objects are drawn where the play
// screen draws them. Then the difficulty curve: the area a difference changes shrinks as the
// levels go on, and the hard levels change the least.
#include "AssetFiles.h"
#include "AssetList.h"
#include "ColourVision.h"
#include "LevelArt.h"
#include "level/LevelLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <numeric>
#include <vector>

using namespace assettest;

namespace {

constexpr int kW = levelart::kPictureWidth;
constexpr int kH = levelart::kCopyHeight;
constexpr int kClearDistance2 = 40 * 40;  // a colour distance of 40 or more is a clear change
constexpr double kClearShare = 0.04;      // of a marker box's pixels

// A marker box in the pixels of one copy (x right, y down from the copy's top edge).
struct Box {
    double x0, y0, x1, y1;
    bool touches(int px, int py) const { return px + 1 > x0 && px < x1 && py + 1 > y0 && py < y1; }
};

// Both markers of a difference mapped into copy pixels: the box of the marker in the upper
// copy, and the box of the one in the lower copy.
struct Marks {
    Box upper, lower;
};

Marks marksOf(const DifferenceLayout& d) {
    const LayoutPoint up = d.a.y > 512 ? d.a : d.b, low = d.a.y > 512 ? d.b : d.a;
    const double h = levelart::kMarkerSize / 2.0;
    const double uy = levelart::kUpperTop - up.y, ly = levelart::kLowerTop - low.y;
    return {{up.x - h, uy - h, up.x + h, uy + h}, {low.x - h, ly - h, low.x + h, ly + h}};
}

struct Copies {
    std::vector<unsigned char> upper, lower;  // kW x kH RGBA each
    unsigned char* px(std::vector<unsigned char>& c, int x, int y) { return &c[(std::size_t(y) * kW + x) * 4]; }
};

Copies split(const Image& pic) {
    Copies c;
    c.upper.resize(std::size_t(kW) * kH * 4);
    c.lower.resize(c.upper.size());
    for (int y = 0; y < kH; ++y) {
        std::copy_n(pic.at(0, levelart::kUpperRow + y), kW * 4, c.px(c.upper, 0, y));
        std::copy_n(pic.at(0, levelart::kLowerRow + y), kW * 4, c.px(c.lower, 0, y));
    }
    return c;
}

// Draws a sprite centred on a design point at scale 1 over one copy, sampling it between
// its pixels as a GPU does when the centre falls between pixels.
void drawSprite(std::vector<unsigned char>& copy, double copyTop, const Image& s, levelart::Point centre) {
    const double left = centre.x - s.width / 2.0, top = (copyTop - centre.y) - s.height / 2.0;
    auto texel = [&](int x, int y, int c) -> double {
        if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
        const unsigned char* p = s.at(x, y);
        return c < 3 ? p[c] * p[3] / 255.0 : p[3];  // premultiplied
    };
    for (int y = std::max(0, int(top) - 1); y < std::min(kH, int(top + s.height) + 2); ++y)
        for (int x = std::max(0, int(left) - 1); x < std::min(kW, int(left + s.width) + 2); ++x) {
            const double u = x + 0.5 - left - 0.5, v = y + 0.5 - top - 0.5;
            const int u0 = int(std::floor(u)), v0 = int(std::floor(v));
            const double fu = u - u0, fv = v - v0;
            double out[4];
            for (int c = 0; c < 4; ++c)
                out[c] = (texel(u0, v0, c) * (1 - fu) + texel(u0 + 1, v0, c) * fu) * (1 - fv) +
                         (texel(u0, v0 + 1, c) * (1 - fu) + texel(u0 + 1, v0 + 1, c) * fu) * fv;
            unsigned char* d = &copy[(std::size_t(y) * kW + x) * 4];
            const double a = out[3] / 255.0;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<unsigned char>(std::lround(out[c] + d[c] * (1 - a)));
        }
}

int distance2(const unsigned char* a, const unsigned char* b) {
    const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// The distance the vision sees between two pixels that differ.
int seenDistance2(const unsigned char* a, const unsigned char* b, colourvision::Vision vision) {
    using colourvision::seenAs;
    const colourvision::Rgb8 u = seenAs(vision, {a[0], a[1], a[2]}), v = seenAs(vision, {b[0], b[1], b[2]});
    const int dr = u.r - v.r, dg = u.g - v.g, db = u.b - v.b;
    return dr * dr + dg * dg + db * db;
}

// Pixels outside every exempt box where the copies differ at all.
int changesOutside(Copies& c, const std::vector<Box>& exempt) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool skip = false;
            for (const Box& b : exempt) skip = skip || b.touches(x, y);
            if (!skip && distance2(c.px(c.upper, x, y), c.px(c.lower, x, y)) != 0) ++n;
        }
    return n;
}

// Pixels of a box where the copies differ clearly to the vision.
int clearChanges(Copies& c, const Box& b, colourvision::Vision vision) {
    int n = 0;
    for (int y = std::max(0, int(std::floor(b.y0))); y < std::min(kH, int(std::ceil(b.y1))); ++y)
        for (int x = std::max(0, int(std::floor(b.x0))); x < std::min(kW, int(std::ceil(b.x1))); ++x) {
            const unsigned char *u = c.px(c.upper, x, y), *l = c.px(c.lower, x, y);
            if (b.touches(x, y) && distance2(u, l) && seenDistance2(u, l, vision) >= kClearDistance2) ++n;
        }
    return n;
}

const levelart::RapidObject* objectOf(int level, int difference) {
    for (const auto& o : levelart::kRapidObjects)
        if (o.level == level && o.difference == difference) return &o;
    return nullptr;
}

// The copies as the player sees them once every rapid rush object has come in.
Copies revealedCopies(int level, const Image& pic) {
    Copies revealed = split(pic);
    for (int i = 1; i <= kDifferencesPerLevel; ++i)
        if (const auto* o = objectOf(level, i)) {
            const Image sprite = loadPicture(o->file);
            EXPECT_GT(sprite.width, 0) << o->file;
            const bool upper = o->centre.y > 512;
            drawSprite(upper ? revealed.upper : revealed.lower, upper ? levelart::kUpperTop : levelart::kLowerTop,
                       sprite, o->centre);
        }
    return revealed;
}

// The changed area of a difference: pixels under either of its markers where the copies
// differ at all.
int changedArea(Copies& c, const Marks& m) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if ((m.upper.touches(x, y) || m.lower.touches(x, y)) && distance2(c.px(c.upper, x, y), c.px(c.lower, x, y)))
                ++n;
    return n;
}

// The median changed area of a level's seven differences.
int medianChangedArea(int level) {
    const Image pic = loadPicture(assetlist::levelPictureName(level));
    if (pic.width != kW || pic.height != levelart::kPictureHeight) return 0;
    Copies revealed = revealedCopies(level, pic);
    std::array<int, kDifferencesPerLevel> areas{};
    for (int i = 1; i <= kDifferencesPerLevel; ++i)
        areas[std::size_t(i - 1)] = changedArea(revealed, marksOf(levelLayoutFor(level)->differences[std::size_t(i - 1)]));
    std::nth_element(areas.begin(), areas.begin() + 3, areas.end());
    return areas[3];
}

class Fairness : public testing::TestWithParam<int> {};

}  // namespace

// One level picture: the same outside the boxes, clearly different inside each, with the
// late rapid rush differences invisible until their objects are drawn.
TEST_P(Fairness, CopiesDifferOnlyAndClearlyUnderTheMarkers) {
    const int level = GetParam();
    const LevelLayout& layout = *levelLayoutFor(level);
    const Image pic = loadPicture(assetlist::levelPictureName(level));
    ASSERT_EQ(pic.width, kW);
    ASSERT_EQ(pic.height, levelart::kPictureHeight);
    Copies bare = split(pic);

    std::vector<Box> shown, all;
    for (int i = 1; i <= kDifferencesPerLevel; ++i) {
        const Marks m = marksOf(layout.differences[std::size_t(i - 1)]);
        all.insert(all.end(), {m.upper, m.lower});
        if (!objectOf(level, i)) shown.insert(shown.end(), {m.upper, m.lower});
    }
    // Before any object comes in, the late differences' places must not differ yet.
    EXPECT_EQ(changesOutside(bare, shown), 0) << "copies differ outside the markers in view";

    Copies revealed = revealedCopies(level, pic);
    EXPECT_EQ(changesOutside(revealed, all), 0) << "an object reaches outside its marker boxes";

    // Clear to normal eyes and to eyes missing each kind of cone.
    const int needed = int(std::ceil(kClearShare * levelart::kMarkerSize * levelart::kMarkerSize));
    for (int i = 1; i <= kDifferencesPerLevel; ++i) {
        const Marks m = marksOf(layout.differences[std::size_t(i - 1)]);
        Copies& c = objectOf(level, i) ? revealed : bare;
        for (colourvision::Vision vision : colourvision::kVisions) {
            const char* seen = colourvision::visionName(vision);
            EXPECT_GE(clearChanges(c, m.upper, vision), needed)
                << "difference " << i << " is faint under its upper marker to " << seen << " eyes";
            EXPECT_GE(clearChanges(c, m.lower, vision), needed)
                << "difference " << i << " is faint under its lower marker to " << seen << " eyes";
        }
    }
}

// A designed marker box that reaches outside its copy points partly at the frame or the
// other copy.
TEST_P(Fairness, DesignedMarkerBoxesStayInsideTheirCopies) {
    const int level = GetParam();
    if (level == 1 || level == 6 || level == 12 || level == 35) return;  // given entries
    for (int i = 1; i <= kDifferencesPerLevel; ++i) {
        if (level == 32 && i >= 2) continue;  // given reveal positions
        const Marks m = marksOf(levelLayoutFor(level)->differences[std::size_t(i - 1)]);
        for (const Box& b : {m.upper, m.lower}) {
            EXPECT_GE(b.x0, 0) << "difference " << i;
            EXPECT_LE(b.x1, kW) << "difference " << i;
            EXPECT_GE(b.y0, 0) << "difference " << i;
            EXPECT_LE(b.y1, kH) << "difference " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, Fairness, testing::Range(1, kLevelCount + 1),
                         [](const testing::TestParamInfo<int>& param) { return "Level" + std::to_string(param.param); });

// Later levels change less of the picture per difference, and the hard levels are among the
// hardest third. Prints each level's median changed area.
TEST(DifficultyCurve, DifferencesShrinkAsTheLevelsGoOnAndHardLevelsAreAmongTheSmallest) {
    std::array<int, kLevelCount + 1> median{};
    for (int level = 1; level <= kLevelCount; ++level) {
        median[std::size_t(level)] = medianChangedArea(level);
        ASSERT_GT(median[std::size_t(level)], 0) << "level " << level;
        std::cout << "[ area     ] level " << level << " (" << levelModeName(levelModeFor(level))
                  << "): median changed area " << median[std::size_t(level)] << " px\n";
    }
    // Ten levels at a time, the hard ones aside: each block changes less than the one before.
    constexpr int kBlock = 10;
    double before = 1e9;
    for (int first = 1; first <= kLevelCount; first += kBlock) {
        double sum = 0;
        int count = 0;
        for (int level = first; level < first + kBlock; ++level)
            if (levelModeFor(level) != LevelMode::Hard) sum += median[std::size_t(level)], ++count;
        const double mean = sum / count;
        EXPECT_LT(mean, before) << "levels " << first << " to " << first + kBlock - 1;
        before = mean;
    }
    for (int hard = 1; hard <= kLevelCount; ++hard) {
        if (levelModeFor(hard) != LevelMode::Hard) continue;
        int smaller = 0;
        for (int level = 1; level <= kLevelCount; ++level) smaller += median[std::size_t(level)] < median[std::size_t(hard)];
        EXPECT_LT(smaller, kLevelCount / 3) << "hard level " << hard << " is not among the hardest third";
    }
}
