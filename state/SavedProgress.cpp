#include "state/SavedProgress.h"

#include <algorithm>

engine::Settings* progressStore(engine::Settings* recorded) {
    return recorded ? recorded : engine::Settings::getInstance();
}

int readSavedHintStock(const engine::Settings& store, int current) {
    return std::clamp(store.getIntegerForKey("HintScore", current), 0, kMaxHintStock);
}

int readSavedUnlockedLevel(const engine::Settings& store, int current) {
    if (!store.hasKey("LevelnumberString")) {
        return current;
    }
    return std::clamp(store.getIntegerForKey("LevelnumberString", current), 1, kMaxUnlockedLevel);
}
