// The two values the game saves ("HintScore" and "LevelnumberString"): where a save goes, and
// reading them back within their ranges whatever the store holds.
#pragma once

#include "engine/Settings.h"

constexpr int kMaxHintStock = 20;
constexpr int kMaxUnlockedLevel = 51;  // every level won

// The store a screen recorded, or the engine's own when none was recorded yet, so saving never
// depends on which screens were visited before.
engine::Settings* progressStore(engine::Settings* recorded);

// The saved hint stock kept to 0..20 (the pictures that exist); current when nothing is saved.
int readSavedHintStock(const engine::Settings& store, int current);

// The saved highest unlocked level kept to 1..51; current, as it is, when nothing is saved.
int readSavedUnlockedLevel(const engine::Settings& store, int current);
