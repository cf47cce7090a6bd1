// Whole-file reading for the resource loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::detail {

// The file's bytes, at most limit of them from the start; nullopt when it cannot be opened or read.
std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path, std::size_t limit = SIZE_MAX);

}  // namespace engine::detail
