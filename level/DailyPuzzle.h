// Today's puzzle while it is played: the date's scene and seven candidates, their markers and
// the picture composed for them at set-up. It plays as a plain level of its scene.
#pragma once

#include <optional>
#include <string>

#include "level/DailyPool.h"
#include "level/DailyRule.h"
#include "level/LevelLayout.h"
#include "state/CalendarDate.h"

struct DailyPuzzle {
    CalendarDate date;
    DailyChoice choice;
    LevelLayout layout;
    std::string picture;  // the composed picture's name in the texture cache
    int seconds = 0;      // the clock's seconds used, once the puzzle is decided
};

// Makes the date's puzzle the one played: levelbgnumber becomes its scene. False, with one
// warning, when the scene's pool or pictures are missing; nothing changes then.
bool startDailyPuzzle(const CalendarDate& date);
// The date's picture, composed from its scene's picture and pool; nullopt when they cannot be read.
std::optional<RgbaPicture> dailyPicture(const CalendarDate& date);
// Composes the running puzzle's picture into the texture cache (at the play layer's set-up);
// its name, or "" when there is no puzzle or its pictures cannot be read (one warning).
std::string composeRunningDailyPicture();
// The puzzle being played, or nullptr while the fifty levels are.
DailyPuzzle* runningDailyPuzzle();
// Back to the fifty levels.
void stopDailyPuzzle();
