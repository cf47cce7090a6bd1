// The key-value settings store: integers by key, kept by a backend (memory, or a file that
// survives a crash at any point of a write).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // Everything stored; a missing or empty store reads as no keys, and a damaged one as no keys
    // once it has been set aside.
    virtual std::map<std::string, int> load() = 0;
    // Replaces what is stored; afterwards either the old or the new content is there, never
    // neither, whatever happens during the call. Returns false when it could not be saved.
    virtual bool save(const std::map<std::string, int>& values) = 0;
    // Reads what is stored now, hands it to merge and saves what merge makes of it, with no
    // other writer's save in between where the store can promise that (another process on the
    // same file). Returns false when it could not be saved.
    using Merge = std::function<std::map<std::string, int>(const std::map<std::string, int>& stored)>;
    virtual bool update(const Merge& merge) { return save(merge(load())); }
};

std::unique_ptr<SettingsBackend> createMemorySettingsBackend();
// Keeps the values in one file: writes a temporary file beside it, flushes it to disk,
// renames it over the old one and flushes the folder. A file of plain KEY=VALUE lines is read
// as it stands; a file that fails its check is renamed to PATH.damaged (or .damaged-2, ...).
std::unique_ptr<SettingsBackend> createFileSettingsBackend(const std::string& path);

// Fault injection for tests. The hook is asked before each step of a save (while writing the
// temporary file: before each byte, with the bytes written so far); when it answers false the
// save stops there and leaves the files as a crash at that point would.
enum class SettingsSaveStep { WriteTemporary, SyncTemporary, Rename, SyncFolder };
using SettingsCrashHook = std::function<bool(SettingsSaveStep step, std::size_t bytesWritten)>;
std::unique_ptr<SettingsBackend> createFileSettingsBackend(const std::string& path, SettingsCrashHook hook);

// Told about writes (the simulator prints them) and about saving failing and working again
// (a window shows the player a notice).
class SettingsObserver {
public:
    virtual ~SettingsObserver() = default;
    virtual void valueSet(const std::string& key, int value) = 0;
    virtual void flushed() = 0;
    // A save failed after the last one worked (once per failing stretch).
    virtual void saveFailed() {}
    // A save worked after some failed.
    virtual void savingAgain() {}
};

// How a key's value joins another writer's (a second tab or window on the same store) when
// both changed the store since they last read it.
enum class SettingsMergeKind {
    Latest,   // the value this writer set, else the stored one
    Highest,  // the larger of the two
    Tally,    // every writer's changes add up: a +2 here and a +2 there make +4
    Follows,  // the value of the side whose `leader` key is higher (on a tie, as Latest)
};
struct SettingsMergeRule {
    SettingsMergeKind kind = SettingsMergeKind::Latest;
    std::string leader;  // for Follows
};
using SettingsMergeRules = std::function<SettingsMergeRule(const std::string& key)>;

class Settings {
public:
    // The store the game uses (memory-backed until setBackend).
    static Settings* getInstance();
    // Loads the backend's values and uses it from now on (nullptr: a fresh memory store).
    static void setBackend(std::unique_ptr<SettingsBackend> backend);
    static void setObserver(SettingsObserver* observer);
    // The rule of every key when a save meets another writer's changes (empty: Latest for all).
    static void setMergeRules(SettingsMergeRules rules);

    int getIntegerForKey(const std::string& key, int defaultValue) const;
    // Saved at once, so a value set is never lost to a later crash. Each save merges with what
    // another writer stored meanwhile, by the key's rule. A failed save is logged once (tag
    // "Settings") and told to the observer until a save works again, and the value is kept in
    // memory; the next save writes it again.
    void setIntegerForKey(const std::string& key, int value);
    // Writes everything out again, merged with what is stored now.
    void flush();
    bool hasKey(const std::string& key) const;
    // Takes in what another writer stored, without writing (the page's storage event).
    void reload();

private:
    Settings() = default;
    void save();
    // This writer's values joined with what is stored now, by each key's rule.
    std::map<std::string, int> mergedWith(const std::map<std::string, int>& stored) const;
    SettingsMergeRule ruleFor(const std::string& key) const;

    std::map<std::string, int> values_;
    // What the store held when this writer last read or wrote it.
    std::map<std::string, int> base_;
    // Keys set since the last save that worked, and the change each Tally key had meanwhile.
    std::set<std::string> changed_;
    std::map<std::string, int> tallies_;
    // The value the game last read or set for each key: a Tally key's change counts from there.
    mutable std::map<std::string, int> seen_;
    std::unique_ptr<SettingsBackend> backend_;
    SettingsMergeRules rules_;
    bool saveFailing_ = false;
};

}  // namespace engine
