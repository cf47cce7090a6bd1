#include "state/SavedMergeRules.h"

#include <string_view>

namespace {

using Kind = engine::SettingsMergeKind;

struct SavedKeyRule {
    std::string_view key;  // a whole key, or a family of keys when it ends in '_'
    Kind kind;
    std::string_view leader = {};  // for Follows
};

// One line per saved key; a key left out is merged as Latest.
constexpr SavedKeyRule kSavedKeyRules[] = {
    {"LevelnumberString", Kind::Highest},  // the highest open level
    {"LevelStars_", Kind::Highest},        // each level's best rating
    {"HintScore", Kind::Tally},            // hints spent and awarded
    {"DailyLast", Kind::Highest},          // the latest day's puzzle won
    {"DailyStreak", Kind::Follows, "DailyLast"},
    {"DailyStars", Kind::Follows, "DailyLast"},
    {"DailySeconds", Kind::Follows, "DailyLast"},
    {"DailyBest", Kind::Highest},          // the longest streak
};

bool names(std::string_view entry, const std::string& key) {
    if (!entry.empty() && entry.back() == '_') return key.starts_with(entry);
    return key == entry;
}

}  // namespace

engine::SettingsMergeRule savedMergeRule(const std::string& key) {
    for (const SavedKeyRule& rule : kSavedKeyRules) {
        if (names(rule.key, key)) return {rule.kind, std::string(rule.leader)};
    }
    return {};
}

void useSavedMergeRules() {
    engine::Settings::setMergeRules(savedMergeRule);
}
