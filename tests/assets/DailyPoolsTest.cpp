// Today's puzzle's pools as generated: each scene's 24 candidates fair on their own and kept
// apart, and a year of dates composed as the game composes them, each picture the scene in
// both copies but under its seven markers, where it differs clearly.
#include "AssetFiles.h"
#include "AssetList.h"
#include "LevelArt.h"
#include "level/DailyPool.h"
#include "level/DailyPoolFiles.h"
#include "level/DailyRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace assettest;

namespace {

constexpr int kW = levelart::kPictureWidth;
constexpr int kBox = levelart::kMarkerSize;
constexpr int kClearDistance2 = 40 * 40;  // the fairness test's clear change
constexpr double kClearShare = 0.04;      // of a marker box

struct Scene {
    std::vector<DailyCandidate> pool;
    RgbaPicture level, patches;
};

RgbaPicture asPicture(const Image& image) { return {image.width, image.height, image.rgba}; }

// Each scene read once for the whole suite.
const Scene& sceneOf(int scene) {
    static std::map<int, Scene> scenes;
    if (auto found = scenes.find(scene); found != scenes.end()) return found->second;
    const std::vector<unsigned char> table = readAsset(dailyPoolTable(scene));
    Scene s;
    if (auto pool = readDailyPoolTable(std::string(table.begin(), table.end()))) s.pool = *pool;
    s.level = asPicture(loadPicture(assetlist::levelPictureName(scene)));
    s.patches = asPicture(loadPicture(dailyPoolPicture(scene)));
    return scenes[scene] = std::move(s);
}

// A candidate's marker box in the pixels of a copy: x0, y0 inclusive, x1, y1 exclusive.
struct Box {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

Box boxOf(const DailyCandidate& c) {
    const int left = c.markerX - kBox / 2, top = int(levelart::kUpperTop) - c.markerY - kBox / 2;
    return {left, top, left + kBox, top + kBox};
}

int gapBetween(const Box& a, const Box& b) {
    const int dx = std::max(a.x0 - b.x1, b.x0 - a.x1), dy = std::max(a.y0 - b.y1, b.y0 - a.y1);
    return std::max(dx, dy);
}

int distance2(const RgbaPicture& p, int x, int upperRow, int lowerRow) {
    const std::uint8_t* a = &p.rgba[(std::size_t(upperRow) * kW + std::size_t(x)) * 4];
    const std::uint8_t* b = &p.rgba[(std::size_t(lowerRow) * kW + std::size_t(x)) * 4];
    const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

struct Differences {
    int outside = 0;                 // pixels changed outside every box
    std::vector<int> clearInBox;     // clearly changed pixels in each box
};

Differences differencesOf(const RgbaPicture& p, const std::vector<Box>& boxes) {
    Differences d;
    d.clearInBox.assign(boxes.size(), 0);
    for (int y = 0; y < levelart::kCopyHeight; ++y)
        for (int x = 0; x < kW; ++x) {
            const int d2 = distance2(p, x, levelart::kUpperRow + y, levelart::kLowerRow + y);
            bool inside = false;
            for (std::size_t b = 0; b < boxes.size(); ++b)
                if (boxes[b].holds(x, y)) {
                    inside = true;
                    d.clearInBox[b] += d2 >= kClearDistance2;
                }
            d.outside += !inside && d2 != 0;
        }
    return d;
}

const int kNeeded = int(std::ceil(kClearShare * kBox * kBox));

class DailyPool : public testing::TestWithParam<int> {};

}  // namespace

// The table reads whole, the boxes lie in the copy and keep apart from one another, and each
// candidate alone changes its own box clearly and nothing else.
TEST_P(DailyPool, EveryCandidateIsFairOnItsOwnAndApartFromTheOthers) {
    const Scene& s = sceneOf(GetParam());
    ASSERT_EQ(int(s.pool.size()), kDailyPoolSize) << "the table does not read";
    std::vector<Box> boxes;
    for (const DailyCandidate& c : s.pool) boxes.push_back(boxOf(c));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].x0, 0);
        EXPECT_GE(boxes[i].y0, 0);
        EXPECT_LE(boxes[i].x1, kW);
        EXPECT_LE(boxes[i].y1, levelart::kCopyHeight);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(gapBetween(boxes[i], boxes[j]), kDailyBoxGap) << "candidates " << j + 1 << " and " << i + 1;
    }
    for (int id = 1; id <= kDailyPoolSize; ++id) {
        // Seven times the one candidate: the picture shows it alone.
        DailyChoice alone{GetParam(), {}};
        alone.differences.fill(id);
        const auto composed = composeDailyPicture(s.level, s.patches, s.pool, alone);
        ASSERT_TRUE(composed);
        const Differences d = differencesOf(*composed, {boxes[std::size_t(id - 1)]});
        EXPECT_EQ(d.outside, 0) << "candidate " << id << " reaches outside its box";
        EXPECT_GE(d.clearInBox[0], kNeeded) << "candidate " << id << " is faint";
    }
}

INSTANTIATE_TEST_SUITE_P(AllScenes, DailyPool, testing::Range(1, kLevelCount + 1),
                         [](const testing::TestParamInfo<int>& param) { return "Scene" + std::to_string(param.param); });

// Every date of a year, composed as the game composes it: the copies agree outside the seven
// markers, differ clearly under each, and the markers keep apart.
TEST(DailyYear, EveryDateOfAYearIsAFairPuzzle) {
    for (long long n = dayNumberOf({2027, 1, 1}); n <= dayNumberOf({2027, 12, 31}); ++n) {
        const CalendarDate date = dateOfDayNumber(n);
        const DailyChoice choice = dailyChoiceFor(date);
        const Scene& s = sceneOf(choice.scene);
        ASSERT_EQ(int(s.pool.size()), kDailyPoolSize) << isoDate(date);
        const auto composed = composeDailyPicture(s.level, s.patches, s.pool, choice);
        ASSERT_TRUE(composed) << isoDate(date);
        std::vector<Box> boxes;
        for (int id : choice.differences) boxes.push_back(boxOf(s.pool[std::size_t(id - 1)]));
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) ASSERT_GE(gapBetween(boxes[i], boxes[j]), kDailyBoxGap) << isoDate(date);
        const Differences d = differencesOf(*composed, boxes);
        ASSERT_EQ(d.outside, 0) << isoDate(date);
        for (std::size_t b = 0; b < boxes.size(); ++b)
            ASSERT_GE(d.clearInBox[b], kNeeded) << isoDate(date) << " difference " << b + 1;
        // The markers the game places sit on those boxes, both copies at the same place.
        const LevelLayout layout = dailyLayout(s.pool, choice);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(layout.differences[i].a.x, (boxes[i].x0 + boxes[i].x1) / 2.0);
            EXPECT_EQ(layout.differences[i].a.y - layout.differences[i].b.y, levelart::kCopyOffset);
        }
    }
}
