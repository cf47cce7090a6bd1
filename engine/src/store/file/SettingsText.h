// The settings file's text: one "key=value" line per key, then a checksum line over everything
// before it. A file with no checksum line is a hand-written one of plain "KEY=VALUE" lines.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::detail {

std::string formatSettings(const std::map<std::string, int>& values);

enum class SettingsFileKind {
    Checked,  // written by the store, checksum matching
    Plain,    // no checksum line: every line that reads as KEY=VALUE with an integer value
    Damaged,  // a checksum line that does not match, or a checked file that does not read
};

struct SettingsFile {
    SettingsFileKind kind;
    std::map<std::string, int> values;  // empty when Damaged
};

SettingsFile parseSettings(std::string_view text);

// A value as a person may have written it: white space around an integer, which reads as the
// nearest int when out of range; nullopt for anything else. The settings file's hand-written
// lines and the page's storage entries read their values so.
std::optional<int> readSettingValue(std::string_view text);

}  // namespace engine::detail
