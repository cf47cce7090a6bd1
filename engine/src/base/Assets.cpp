// Asset names resolve inside one root folder; names that could reach outside it are refused.
#include "engine/Assets.h"

#include <sys/stat.h>

#include "base/Files.h"

namespace engine {
namespace {

std::string& root() {
    static std::string r;
    return r;
}

bool isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find("..") != std::string::npos) return false;
    return name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void Assets::setRoot(const std::string& folder) {
    root() = folder;
    while (root().size() > 1 && root().back() == '/') root().pop_back();
}

const std::string& Assets::getRoot() {
    return root();
}

std::string Assets::fullPath(const std::string& name) {
    if (!isSafeName(name)) return "";
    std::string path = root().empty() ? name : root() + "/" + name;
    return isRegularFile(path) ? path : "";
}

bool Assets::exists(const std::string& name) {
    return !fullPath(name).empty();
}

std::optional<std::vector<unsigned char>> Assets::read(const std::string& name) {
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    return detail::readFileBytes(path);
}

}  // namespace engine
