#include "base/Files.h"

#include <algorithm>
#include <cstdio>

namespace engine::detail {

std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path, std::size_t limit) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<unsigned char> bytes;
    unsigned char chunk[1 << 16];
    std::size_t got = 0;
    while (bytes.size() < limit && (got = std::fread(chunk, 1, std::min(sizeof chunk, limit - bytes.size()), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

}  // namespace engine::detail
