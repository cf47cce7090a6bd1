// localStorage settings: one entry per key under the prefix, each value read as the settings
// file reads a hand-written one; a save says whether the storage took every entry, and another
// tab's saves are taken in as they happen.
#include "store/local/LocalStorageSettingsBackend.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "store/file/SettingsText.h"

extern "C" {
// The names of the entries under the prefix, without it, one a line (malloc'd), or nullptr
// when the storage cannot be read.
char* engine_store_keys(const char* prefix);
// The entry's value (malloc'd), or nullptr when there is none or it cannot be read.
char* engine_store_get(const char* key);
// 0 when the storage refused.
int engine_store_set(const char* key, const char* value);
int engine_store_remove(const char* key);
// Calls changed whenever another tab changes an entry under the prefix.
void engine_store_watch(const char* prefix, void (*changed)());
}

namespace engine {
namespace {

// A string the page allocated, freed when done with.
std::string taken(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

class LocalStorageSettingsBackend final : public SettingsBackend {
public:
    // Another tab's save reaches this tab's store at once, so the next screen shows it.
    explicit LocalStorageSettingsBackend(std::string prefix) : prefix_(std::move(prefix)) {
        engine_store_watch(prefix_.c_str(), [] { Settings::getInstance()->reload(); });
    }

    std::map<std::string, int> load() override {
        std::map<std::string, int> values;
        for (const std::string& key : storedKeys()) {
            char* text = engine_store_get((prefix_ + key).c_str());
            if (!text) continue;
            // An entry edited into anything but a number is left out.
            if (const auto value = detail::readSettingValue(taken(text))) values[key] = *value;
        }
        return values;
    }

    bool save(const std::map<std::string, int>& values) override {
        bool saved = true;
        for (const auto& [key, value] : values) {
            saved = engine_store_set((prefix_ + key).c_str(), std::to_string(value).c_str()) != 0 && saved;
        }
        for (const std::string& key : storedKeys()) {
            if (!values.contains(key)) saved = engine_store_remove((prefix_ + key).c_str()) != 0 && saved;
        }
        return saved;
    }

private:
    std::vector<std::string> storedKeys() const {
        std::vector<std::string> keys;
        const std::string list = taken(engine_store_keys(prefix_.c_str()));
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            if (end > 0) keys.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        return keys;
    }

    std::string prefix_;
};

}  // namespace

std::unique_ptr<SettingsBackend> createLocalStorageSettingsBackend(const std::string& prefix) {
    return std::make_unique<LocalStorageSettingsBackend>(prefix);
}

}  // namespace engine
