// The values the game saves ("HintScore", "LevelnumberString" and each level's best rating):
// where a save goes, and reading them back within their ranges whatever the store holds.
#pragma once

#include <string>

#include "engine/Settings.h"
#include "state/CalendarDate.h"

constexpr int kMaxHintStock = 20;
constexpr int kMaxUnlockedLevel = 51;  // every level won
constexpr int kMaxLevelStars = 3;

// The store a screen recorded, or the engine's own when none was recorded yet, so saving never
// depends on which screens were visited before.
engine::Settings* progressStore(engine::Settings* recorded);

// The saved hint stock kept to 0..20 (the pictures that exist); current when nothing is saved.
int readSavedHintStock(const engine::Settings& store, int current);

// The saved highest unlocked level kept to 1..51; current, as it is, when nothing is saved.
int readSavedUnlockedLevel(const engine::Settings& store, int current);

// The key of a level's best star rating, "LevelStars_N"; absent until the level is first won.
std::string levelStarsKey(int level);

// A level's best rating kept to 0..3; 0 when the level was never won (or won before ratings
// were kept).
int readSavedLevelStars(const engine::Settings& store, int level);

// Saves stars (1..3) as the level's best rating when it beats the saved one; anything else,
// or a rating that does not beat it, writes nothing.
void saveLevelStarsIfBest(engine::Settings& store, int level, int stars);

// Saves a win of the current level, before anything of it is shown, so it survives whatever the
// player does next: the next level opened, then the win's two hints, then the stars when they
// beat the level's best.
void saveWin();

// Saves a win of today's puzzle, which opens no level and rates none: the win's two hints, then
// the day's record.
void saveDailyPuzzleWin(const CalendarDate& date, int stars, int seconds);
