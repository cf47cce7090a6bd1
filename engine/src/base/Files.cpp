#include "base/Files.h"

#include <algorithm>
#include <cstdio>

namespace engine::detail {

namespace {

// The size the file says it has, or 0 when it cannot say (a pipe, say).
std::size_t statedSize(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long size = std::ftell(file);
    std::rewind(file);
    return size > 0 ? std::size_t(size) : 0;
}

}  // namespace

std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path, std::size_t limit) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    // Read straight into the result, sized once from the file's size; a file that grows while
    // read, or tells no size, is read on to its end (or the limit) in larger steps.
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::vector<unsigned char> bytes;
    std::size_t step = std::min(limit, std::max<std::size_t>(statedSize(file) + 1, 4096));
    while (bytes.size() < limit) {
        const std::size_t had = bytes.size();
        const std::size_t want = std::min(step, limit - had);
        bytes.resize(had + want);
        const std::size_t got = std::fread(bytes.data() + had, 1, want, file);
        bytes.resize(had + got);
        if (got < want) break;
        step = std::max<std::size_t>(step, 1 << 16);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return bytes;
}

}  // namespace engine::detail
