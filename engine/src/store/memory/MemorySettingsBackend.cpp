// A store that lives as long as the process: the default, and the simulator's fresh store.
#include "engine/Settings.h"

namespace engine {
namespace {

class MemorySettingsBackend final : public SettingsBackend {
public:
    std::map<std::string, int> load() override { return stored_; }
    bool save(const std::map<std::string, int>& values) override {
        stored_ = values;
        return true;
    }

private:
    std::map<std::string, int> stored_;
};

}  // namespace

std::unique_ptr<SettingsBackend> createMemorySettingsBackend() {
    return std::make_unique<MemorySettingsBackend>();
}

}  // namespace engine
