// The key-value settings store: integers by key, kept by a backend (memory, or a file that
// survives a crash at any point of a write).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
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

// Told about writes; the simulator prints them.
class SettingsObserver {
public:
    virtual ~SettingsObserver() = default;
    virtual void valueSet(const std::string& key, int value) = 0;
    virtual void flushed() = 0;
};

class Settings {
public:
    // The store the game uses (memory-backed until setBackend).
    static Settings* getInstance();
    // Loads the backend's values and uses it from now on (nullptr: a fresh memory store).
    static void setBackend(std::unique_ptr<SettingsBackend> backend);
    static void setObserver(SettingsObserver* observer);

    int getIntegerForKey(const std::string& key, int defaultValue) const;
    // Saved at once, so a value set is never lost to a later crash. A failed save is logged
    // once (tag "Settings") until a save works again, and the value is kept in memory; the next
    // save writes it again.
    void setIntegerForKey(const std::string& key, int value);
    // Writes everything out again (a no-op for the data when nothing changed).
    void flush();
    bool hasKey(const std::string& key) const;

private:
    Settings() = default;
    void save();
    std::map<std::string, int> values_;
    std::unique_ptr<SettingsBackend> backend_;
    bool saveFailing_ = false;
};

}  // namespace engine
