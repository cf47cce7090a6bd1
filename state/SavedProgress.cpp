#include "state/SavedProgress.h"

#include <algorithm>

#include "state/DailyProgress.h"
#include "state/GameState.h"

namespace {

constexpr int kHintAward = 2;

// The next level opens when the newest open level is won; the unlock is saved in every case.
// A run that reached play without level select still holds the start value in memory, so the
// saved progress is taken first: a win never saves less than the store already holds.
void saveUnlock() {
    engine::Settings* store = progressStore(LockUseeD);
    locknumber = std::max(locknumber, readSavedUnlockedLevel(*store, locknumber));
    if (levelbgnumber == locknumber) {
        locknumber = levelbgnumber + 1;
    }
    locknumber = std::clamp(locknumber, 1, kMaxUnlockedLevel);
    store->setIntegerForKey("LevelnumberString", locknumber);
}

// Two hints per win while that keeps the stock at 20 or below.
void saveHintAward() {
    if (hintCurrentValue > kMaxHintStock - kHintAward) {
        return;
    }
    hintCurrentValue = std::max(0, hintCurrentValue + kHintAward);
    progressStore(HintUseeD)->setIntegerForKey("HintScore", hintCurrentValue);
}

}  // namespace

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

void saveWin() {
    saveUnlock();
    saveHintAward();
    saveLevelStarsIfBest(*progressStore(LockUseeD), levelbgnumber, starmanage);
}

void saveDailyPuzzleWin(const CalendarDate& date, int stars, int seconds) {
    saveHintAward();
    saveDailyWin(*progressStore(LockUseeD), date, stars, seconds);
}
