// Today's puzzle's pool table and picture composition: any text reads as no pool or as 24
// candidates whose patches lie in their boxes, and composing any date's choice of such a pool
// onto pictures of any size stays inside them.
#include <cstdint>
#include <string>

#include "level/DailyPool.h"
#include "level/DailyRule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pool = readDailyPoolTable(std::string(reinterpret_cast<const char*>(data), size));
    if (!pool) return 0;
    if (int(pool->size()) != kDailyPoolSize) __builtin_trap();
    const DailyChoice choice = dailyChoiceFor(dateOfDayNumber(size));
    const LevelLayout layout = dailyLayout(*pool, choice);
    (void)layout;
    RgbaPicture level{kLevelPictureWidth, kLevelPictureHeight,
                      std::vector<std::uint8_t>(std::size_t(kLevelPictureWidth) * kLevelPictureHeight * 4, 9)};
    const int width = 1 + int(size % 80), height = 1 + int(size % 2000);
    RgbaPicture patches{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4, 255)};
    const auto composed = composeDailyPicture(level, patches, *pool, choice);
    if (composed && composed->rgba.size() != level.rgba.size()) __builtin_trap();
    return 0;
}
