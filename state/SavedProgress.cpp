/*
 * Clamps saved values as they are read, and compares a new star rating through that same clamped
 * read.
 */
#include "state/SavedProgress.h"

#include <algorithm>

engine::Settings* progressStore(engine::Settings* recorded) {
    return recorded ? recorded : engine::Settings::getInstance();
}

int readSavedHintStock(const engine::Settings& store, int current) {
    // The fallback is clamped too: with nothing saved, a current of 25 gives 20.
    return std::clamp(store.getIntegerForKey("HintScore", current), 0, kMaxHintStock);
}

int readSavedUnlockedLevel(const engine::Settings& store, int current) {
    // Without this check an absent key would send current through the clamp and turn 0 into 1.
    if (!store.hasKey("LevelnumberString")) {
        return current;
    }
    return std::clamp(store.getIntegerForKey("LevelnumberString", current), 1, kMaxUnlockedLevel);
}

std::string levelStarsKey(int level) { return "LevelStars_" + std::to_string(level); }

int readSavedLevelStars(const engine::Settings& store, int level) {
    return std::clamp(store.getIntegerForKey(levelStarsKey(level), 0), 0, kMaxLevelStars);
}

void saveLevelStarsIfBest(engine::Settings& store, int level, int stars) {
    // A stored 7 reads as 3, so no rating beats it.
    if (stars < 1 || stars > kMaxLevelStars || stars <= readSavedLevelStars(store, level)) {
        return;
    }
    store.setIntegerForKey(levelStarsKey(level), stars);
}
