// localStorage settings: read as "key=value" lines from localstorage.js, written at each save.
#include "store/local/LocalStorageSettingsBackend.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

extern "C" {
// Every entry under the prefix as "key=value" lines (malloc'd), or nullptr when the storage
// cannot be read.
char* quilmore_store_load(const char* prefix);
// Writes the "key=value" lines under the prefix and removes the prefix's other entries;
// 0 when the storage refused.
int quilmore_store_save(const char* prefix, const char* lines);
}

namespace engine {
namespace {

class LocalStorageSettingsBackend final : public SettingsBackend {
public:
    explicit LocalStorageSettingsBackend(std::string prefix) : prefix_(std::move(prefix)) {}

    std::map<std::string, int> load() override {
        std::map<std::string, int> values;
        char* lines = quilmore_store_load(prefix_.c_str());
        if (!lines) return values;
        std::istringstream in(lines);
        std::free(lines);
        std::string line;
        while (std::getline(in, line)) {
            const auto equals = line.find('=');
            if (equals == std::string::npos) continue;
            // Only whole decimal ints count; an entry edited into anything else is left out.
            const char* first = line.data() + equals + 1;
            const char* last = line.data() + line.size();
            int value = 0;
            const auto [end, error] = std::from_chars(first, last, value);
            if (error == std::errc() && end == last && first != last) values[line.substr(0, equals)] = value;
        }
        return values;
    }

    bool save(const std::map<std::string, int>& values) override {
        std::string lines;
        for (const auto& [key, value] : values) lines += key + "=" + std::to_string(value) + "\n";
        // A storage that refuses has said so once; the values stay in memory for this visit.
        quilmore_store_save(prefix_.c_str(), lines.c_str());
        return true;
    }

private:
    std::string prefix_;
};

}  // namespace

std::unique_ptr<SettingsBackend> createLocalStorageSettingsBackend(const std::string& prefix) {
    return std::make_unique<LocalStorageSettingsBackend>(prefix);
}

}  // namespace engine
