#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine::detail {

namespace {

// Reads up to this much without asking the file's size first (a picture's header, say).
constexpr std::size_t kUnsizedRead = 64 * 1024;

}  // namespace

std::optional<std::vector<unsigned char>> readFileBytes(const std::string& path, std::size_t limit) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    // Read straight into the result, sized once from the file's size; a file that grows while
    // read, or tells no size, is read on to its end (or the limit) in larger steps.
    std::size_t first = std::min(limit, kUnsizedRead);
    struct stat info {};
    if (limit > kUnsizedRead && ::fstat(file, &info) == 0 && info.st_size > 0)
        first = std::min(limit, std::size_t(info.st_size) + 1);
    std::vector<unsigned char> bytes(first);
    std::size_t have = 0;
    bool failed = false;
    for (;;) {
        if (have == bytes.size()) {
            if (have >= limit) break;
            bytes.resize(std::min(limit, std::max(have * 2, kUnsizedRead)));
        }
        const ssize_t got = ::read(file, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        have += std::size_t(got);
    }
    ::close(file);
    if (failed) return std::nullopt;
    bytes.resize(have);
    return bytes;
}

}  // namespace engine::detail
