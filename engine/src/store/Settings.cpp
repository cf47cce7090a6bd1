// The settings store: values in memory, written through to the backend on every change.
#include "engine/Settings.h"

#include "engine/Log.h"
#include "runtime/StatesFirst.h"

namespace engine {
namespace {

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
    // What the new backend holds replaces the values in memory. Settings made under the previous
    // backend are not carried over.
    settings->values_ = settings->backend_->load();
    // A fresh start for the reporting, so the new backend's first failure is logged even if the
    // old one was already failing.
    settings->saveFailing_ = false;
}

void Settings::setObserver(SettingsObserver* observer) {
    ::engine::observer() = observer;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

bool Settings::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    values_[key] = value;
    // The observer hears of the value before the save, whether or not the save succeeds.
    if (observer()) observer()->valueSet(key, value);
    save();
}

void Settings::flush() {
    if (observer()) observer()->flushed();
    save();
}

void Settings::save() {
    const bool saved = backend_->save(values_);
    if (!saved && !saveFailing_) log(LogPriority::Error, "Settings", "could not save the settings: progress is not being kept");
    if (saved && saveFailing_) log(LogPriority::Info, "Settings", "the settings are saved again");
    // Remembering the last outcome limits the log to changes: fail, fail, succeed, succeed gives
    // one error and one info line.
    saveFailing_ = !saved;
}

}  // namespace engine
