// The desktop's settings file: found by the XDG rules, its folder made when first needed.
#include "engine/platform/UserSettings.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// Puts off creating the settings folder until there is something to store, and leaves the reading,
// locking and writing to the file backend it wraps. Loading creates nothing, since a missing file
// reads as no values.
class FolderCreatingStore : public SettingsBackend {
public:
    explicit FolderCreatingStore(const std::string& path)
        : path_(path), file_(createFileSettingsBackend(path)) {}

    std::map<std::string, int> load() override { return file_->load(); }

    // Nothing to keep and nothing kept yet: no folder, no file.
    bool save(const std::map<std::string, int>& values) override {
        if (values.empty() && !exists()) return true;
        makeFolder();
        return file_->save(values);
    }

    // With no file yet, merge runs once against an empty map just to see whether anything would be
    // stored. If so it runs again inside file_->update with what the file then holds, so merge
    // must bear two calls, the later result counting.
    bool update(const Merge& merge) override {
        if (!exists()) {
            const std::map<std::string, int> values = merge({});
            if (values.empty()) return true;
        }
        // The folder must exist first, because the file backend opens its lock file there before
        // it writes.
        makeFolder();
        return file_->update(merge);
    }

private:
    bool exists() const {
        std::error_code ignored;
        return std::filesystem::exists(path_, ignored);
    }
    void makeFolder() const {
        std::error_code ignored;
        // Made absolute first so that a bare file name has a parent too. Errors are dropped here,
        // as the save that follows fails by itself and returns false.
        std::filesystem::create_directories(std::filesystem::absolute(path_, ignored).parent_path(), ignored);
    }

    std::string path_;
    std::unique_ptr<SettingsBackend> file_;
};

}  // namespace

std::string defaultUserSettingsPath(const std::string& folder) {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over in favour of HOME; "/data" with folder "game" gives
    // "/data/game/settings".
    if (data && *data == '/') {
        return (std::filesystem::path(data) / folder / "settings").string();
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return (std::filesystem::path(home) / ".local" / "share" / folder / "settings").string();
    }
    return "";
}

std::unique_ptr<SettingsBackend> createUserSettingsBackend(const std::string& path) {
    return std::make_unique<FolderCreatingStore>(path);
}

}  // namespace engine
