/*
 * Reads a scene's table of candidates, then turns a day's choice of ids into marker positions and
 * a finished picture. The table is accepted whole or not at all, and the later steps rely on its
 * checks: ids match positions in the vector, and patches stay inside a copy. Both later functions
 * must get the same pool and choice, or markers and patches will not agree.
 */
#include "level/DailyPool.h"

#include <algorithm>

#include "engine/Numbers.h"
#include "engine/TextPieces.h"

namespace {

constexpr int kMarkerHalf = 38;  // Mark_Icon_05.png is 76 square
constexpr double kUpperCopyTop = 925.0;  // design y of the upper copy's first row

// Accepts a patch only inside both its marker's 76 x 76 box and the 768 x 410 copy. A marker at
// (100, 825) has its box at left 62 and top 925 - 825 - 38 = 62, so the patch must stay within
// columns and rows 62 to 137.
bool patchFits(const DailyCandidate& c) {
    // Small numbers first, so the sums below cannot overflow.
    for (int value : {c.markerX, c.markerY, c.left, c.top, c.width, c.height, c.poolRow})
        if (value < 0 || value > 1 << 20) return false;
    const int boxLeft = c.markerX - kMarkerHalf;
    // Marker y grows upward while picture rows count downward, hence the subtraction.
    const int boxTop = int(kUpperCopyTop) - c.markerY - kMarkerHalf;
    return c.width > 0 && c.height > 0 && c.poolRow >= 0 && c.left >= boxLeft && c.top >= boxTop &&
           c.left + c.width <= boxLeft + 2 * kMarkerHalf && c.top + c.height <= boxTop + 2 * kMarkerHalf &&
           c.left >= 0 && c.top >= 0 && c.left + c.width <= kLevelPictureWidth && c.top + c.height <= kCopyRows;
}

// A whole word as a decimal int (a sign allowed), as `stream >> int` takes it.
bool readInt(std::string_view word, int& value) {
    const auto number = engine::scanNumber<int>(word);
    // The length test refuses a word with a tail, such as "12x".
    if (!number || number->length != word.size() || number->range != engine::NumberRange::Within) return false;
    value = number->value;
    return true;
}

}  // namespace

std::optional<std::vector<DailyCandidate>> readDailyPoolTable(const std::string& text) {
    const std::vector<std::string_view> lines = engine::textLines(text);
    if (lines.empty() || lines.front() != "quilmore-daily-pool 1") return std::nullopt;
    std::vector<DailyCandidate> pool;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = engine::textWords(lines[i]);
        int id = 0;
        DailyCandidate c;
        int* const values[] = {&id, &c.markerX, &c.markerY, &c.left, &c.top, &c.width, &c.height, &c.poolRow};
        if (fields.size() != std::size(values)) return std::nullopt;
        for (std::size_t f = 0; f < fields.size(); ++f)
            if (!readInt(fields[f], *values[f])) return std::nullopt;
        // Ids must run 1, 2, 3 in file order, because a candidate is later found at index id - 1.
        if (id != int(pool.size()) + 1 || !patchFits(c)) return std::nullopt;
        pool.push_back(c);
    }
    if (int(pool.size()) != kDailyPoolSize) return std::nullopt;
    return pool;
}

LevelLayout dailyLayout(const std::vector<DailyCandidate>& pool, const DailyChoice& choice) {
    LevelLayout layout{};
    for (int i = 0; i < kDailyDifferences; ++i) {
        const DailyCandidate& c = pool[std::size_t(choice.differences[std::size_t(i)] - 1)];
        const double x = c.markerX, y = c.markerY;
        // The lower marker sits 422 - 4 = 418 points below the upper one, so y 825 gives 407.
        layout.differences[std::size_t(i)] = {{x, y}, {x, y - (kLowerCopyRow - kUpperCopyRow)}, 0.0};
    }
    return layout;
}

std::optional<RgbaPicture> composeDailyPicture(const RgbaPicture& level, const RgbaPicture& poolPicture,
                                               const std::vector<DailyCandidate>& pool, const DailyChoice& choice) {
    // Four bytes per pixel, multiplied as size_t so that large sizes do not overflow an int.
    auto filled = [](const RgbaPicture& p) { return p.rgba.size() == std::size_t(p.width) * std::size_t(p.height) * 4; };
    if (level.width != kLevelPictureWidth || level.height != kLevelPictureHeight || !filled(level) ||
        !filled(poolPicture))
        return std::nullopt;
    RgbaPicture out = level;
    const std::size_t rowBytes = std::size_t(kLevelPictureWidth) * 4;
    // Rows 4 to 413 overwrite rows 422 to 831, which wipes the level's own differences from the
    // lower copy; the rows outside keep the level's pixels.
    std::copy_n(&level.rgba[std::size_t(kUpperCopyRow) * rowBytes], std::size_t(kCopyRows) * rowBytes,
                &out.rgba[std::size_t(kLowerCopyRow) * rowBytes]);
    for (int id : choice.differences) {
        const DailyCandidate& c = pool[std::size_t(id - 1)];
        // The table reader cannot know the pool picture's size, so the source area is checked
        // here; patchFits already bounds the target.
        if (c.width > poolPicture.width || c.poolRow + c.height > poolPicture.height) return std::nullopt;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t* from =
                    &poolPicture.rgba[(std::size_t(c.poolRow + y) * std::size_t(poolPicture.width) + std::size_t(x)) * 4];
                // Only alpha 0 is skipped; any other pixel replaces the scene's with its alpha,
                // without blending.
                if (from[3] == 0) continue;  // the scene shows through
                std::uint8_t* to = &out.rgba[std::size_t(kLowerCopyRow + c.top + y) * rowBytes +
                                             std::size_t(c.left + x) * 4];
                std::copy_n(from, 4, to);
            }
    }
    return out;
}
