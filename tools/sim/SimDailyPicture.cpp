/*
 * Builds a session for its services, asks for the picture of the current date's puzzle and writes
 * it as a PNG. The session has to exist before the date and picture are read, and stays alive
 * until the end.
 */
#include "tools/sim/SimDailyPicture.h"

#include "level/DailyPuzzle.h"
#include "state/Today.h"
#include "tools/sim/SimSession.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

std::string writeDailyPicture(const SimOptions& options, const std::string& path) {
    // The session's services read the assets as a run would; nothing is played.
    SimSession session(options, [](const auto&) {});
    const CalendarDate date = todaysDate();
    const auto picture = dailyPicture(date);
    if (!picture) {
        return "the assets hold no puzzle for " + isoDate(date);
    }
    // Four bytes a pixel, rows packed without gaps.
    if (!stbi_write_png(path.c_str(), picture->width, picture->height, 4, picture->rgba.data(), picture->width * 4)) {
        return "cannot write " + path;
    }
    return "";
}
