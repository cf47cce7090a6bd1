// The settings store: values in memory, written through to the backend on every change and
// merged there with whatever another writer (a second tab or window) stored since.
#include "engine/Settings.h"

#include <algorithm>
#include <climits>

#include "engine/Log.h"
#include "runtime/StatesFirst.h"

namespace engine {
namespace {

// a + b, kept to the int range.
int clampedSum(long long a, long long b) {
    return int(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

SettingsObserver*& observer() {
    static SettingsObserver* current = nullptr;
    return current;
}

}  // namespace

void detail::makeSettingsState() {
    Settings::getInstance();
}

Settings* Settings::getInstance() {
    static Settings instance;
    // The memory store stands in until setBackend() is called, so save() has a backend to write
    // to.
    if (!instance.backend_) instance.backend_ = createMemorySettingsBackend();
    return &instance;
}

void Settings::setBackend(std::unique_ptr<SettingsBackend> backend) {
    Settings* settings = getInstance();
    settings->backend_ = backend ? std::move(backend) : createMemorySettingsBackend();
    settings->values_ = settings->backend_->load();
    settings->base_ = settings->values_;
    settings->changed_.clear();
    settings->tallies_.clear();
    settings->seen_.clear();
    settings->saveFailing_ = false;
}

void Settings::setMergeRules(SettingsMergeRules rules) {
    getInstance()->rules_ = std::move(rules);
}

void Settings::setObserver(SettingsObserver* observer) {
    ::engine::observer() = observer;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    const int value = found == values_.end() ? defaultValue : found->second;
    seen_[key] = value;
    return value;
}

bool Settings::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

// A Tally key set from the value the game last saw (stored, or the default it read) moves by the
// difference, so a change another writer made meanwhile (already in values_) is kept.
void Settings::setIntegerForKey(const std::string& key, int value) {
    const auto seen = seen_.find(key);
    const auto held = values_.find(key);
    if (ruleFor(key).kind == SettingsMergeKind::Tally && seen != seen_.end()) {
        const int change = clampedSum(value, -static_cast<long long>(seen->second));
        tallies_[key] = clampedSum(tallies_[key], change);
        if (held != values_.end()) {
            held->second = clampedSum(held->second, change);
        } else {
            values_[key] = value;
        }
    } else {
        values_[key] = value;
    }
    seen_[key] = value;
    changed_.insert(key);
    if (observer()) observer()->valueSet(key, value);
    save();
}

void Settings::flush() {
    if (observer()) observer()->flushed();
    save();
}

void Settings::reload() {
    std::map<std::string, int> stored = backend_->load();
    values_ = mergedWith(stored);
    base_ = std::move(stored);
}

SettingsMergeRule Settings::ruleFor(const std::string& key) const {
    return rules_ ? rules_(key) : SettingsMergeRule{};
}

std::map<std::string, int> Settings::mergedWith(const std::map<std::string, int>& stored) const {
    std::map<std::string, int> merged = stored;
    for (const auto& [key, mine] : values_) {
        const auto theirs = stored.find(key);
        if (theirs == stored.end()) {
            merged[key] = mine;
            continue;
        }
        const SettingsMergeRule rule = ruleFor(key);
        const bool changedHere = changed_.contains(key);
        int& value = merged[key];
        // Nobody else changed it since this writer last read the store: no rule is needed
        // (except for a follower, whose leader may have been another writer's).
        if (const auto base = base_.find(key);
            rule.kind != SettingsMergeKind::Follows && base != base_.end() && base->second == theirs->second) {
            if (changedHere) value = mine;
            continue;
        }
        switch (rule.kind) {
            case SettingsMergeKind::Latest:
                if (changedHere) value = mine;
                break;
            case SettingsMergeKind::Highest:
                value = std::max(mine, theirs->second);
                break;
            case SettingsMergeKind::Tally: {
                const auto change = tallies_.find(key);
                if (change != tallies_.end()) {
                    value = clampedSum(theirs->second, change->second);
                } else if (changedHere) {
                    value = mine;
                }
                break;
            }
            case SettingsMergeKind::Follows: {
                // The leader as the game here last had it: a save may have raised it since.
                const auto seenLeader = seen_.find(rule.leader);
                const auto heldLeader = values_.find(rule.leader);
                const auto theirLeader = stored.find(rule.leader);
                if (seenLeader == seen_.end() && heldLeader == values_.end()) break;
                const int myLeader = seenLeader != seen_.end() ? seenLeader->second : heldLeader->second;
                if (theirLeader == stored.end() || myLeader > theirLeader->second ||
                    (myLeader == theirLeader->second && changedHere)) {
                    value = mine;
                }
                break;
            }
        }
    }
    return merged;
}

void Settings::save() {
    std::map<std::string, int> merged = values_;
    std::map<std::string, int> stored = base_;
    const bool saved = backend_->update([&](const std::map<std::string, int>& now) {
        stored = now;
        merged = mergedWith(now);
        return merged;
    });
    // Whatever the store holds is known now; this writer's own changes stay pending until
    // a save takes them.
    values_ = std::move(merged);
    if (saved) {
        base_ = values_;
        changed_.clear();
        tallies_.clear();
    } else {
        base_ = std::move(stored);
    }
    if (!saved && !saveFailing_) {
        log(LogPriority::Error, "Settings", "could not save the settings: progress is not being kept");
        if (observer()) observer()->saveFailed();
    }
    if (saved && saveFailing_) {
        log(LogPriority::Info, "Settings", "the settings are saved again");
        if (observer()) observer()->savingAgain();
    }
    saveFailing_ = !saved;
}

}  // namespace engine
