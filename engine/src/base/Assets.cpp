// Asset names resolve inside one root folder; names that could reach outside it are refused.
#include "engine/Assets.h"

#include <sys/stat.h>

#include "base/AssetManifest.h"
#include "base/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

// A manifest of some thousand assets is far smaller; anything bigger is not one.
constexpr std::size_t kLargestManifest = 1 << 20;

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

std::map<std::string, detail::AssetRecord>& manifest() {
    static std::map<std::string, detail::AssetRecord> records;
    return records;
}

// A folder without a manifest is fine (tests make their own); a damaged one is reported.
void readManifest() {
    manifest().clear();
    const std::string path = Assets::fullPath(detail::kAssetManifestName);
    auto bytes = path.empty() ? std::nullopt : detail::readFileBytes(path, kLargestManifest + 1);
    if (!bytes) return;
    auto records = bytes->size() > kLargestManifest
                       ? std::nullopt
                       : detail::parseAssetManifest(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!records) {
        log(LogPriority::Warning, "Assets", "ignoring damaged asset manifest " + path);
        return;
    }
    manifest() = std::move(*records);
}

}  // namespace

namespace detail {

const AssetRecord* findAssetRecord(const std::string& name) {
    auto found = manifest().find(name);
    return found == manifest().end() ? nullptr : &found->second;
}

}  // namespace detail

void Assets::setRoot(const std::string& folder) {
    root() = folder;
    while (root().size() > 1 && root().back() == '/') root().pop_back();
    readManifest();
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
