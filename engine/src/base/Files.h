// Whole-file reading for the resource loaders.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::detail {

// The file's bytes; nullopt when it cannot be opened or read.
std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path);

}  // namespace engine::detail
