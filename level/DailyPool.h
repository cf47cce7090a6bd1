// A scene's pool of candidate differences as the generator writes it, and today's picture
// composed from it: the scene's upper copy in both halves, the chosen patches in the lower.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/DailyRule.h"
#include "level/LevelLayout.h"

struct DailyCandidate {
    int markerX = 0, markerY = 0;      // the upper marker's centre, in design points
    int left = 0, top = 0;             // the patch's place in a copy, in picture pixels
    int width = 0, height = 0;
    int poolRow = 0;                   // its first row in the pool picture
};

// Where the copies lie in a level picture (768 x 834): the upper from row 4, the lower 418
// rows below it, each 410 rows high.
constexpr int kLevelPictureWidth = 768;
constexpr int kLevelPictureHeight = 834;
constexpr int kUpperCopyRow = 4;
constexpr int kLowerCopyRow = 422;
constexpr int kCopyRows = 410;

// The candidates 1..24 of a pool table, or nullopt when the text is not one whole table whose
// patches lie inside their marker boxes and the copy.
std::optional<std::vector<DailyCandidate>> readDailyPoolTable(const std::string& text);

// The seven markers of a choice, both copies at the same place of the scene.
LevelLayout dailyLayout(const std::vector<DailyCandidate>& pool, const DailyChoice& choice);

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The level picture with its lower copy replaced by the upper, then the chosen patches laid
// on the lower; nullopt when the pictures are not the sizes the table needs.
std::optional<RgbaPicture> composeDailyPicture(const RgbaPicture& level, const RgbaPicture& poolPicture,
                                               const std::vector<DailyCandidate>& pool, const DailyChoice& choice);
