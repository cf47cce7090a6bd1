// The settings file's text: one "key=value" line per key, then a checksum line over everything before it.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine::detail {

std::string formatSettings(const std::map<std::string, int>& values);
// nullopt unless the text is complete and its checksum matches.
std::optional<std::map<std::string, int>> parseSettings(const std::string& text);

}  // namespace engine::detail
