// Asset names go to the installed opener (a folder by default); names that could reach outside
// the assets are refused first.
#include "engine/Assets.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/AssetManifest.h"
#include "base/Files.h"
#include "engine/Log.h"
#include "runtime/StatesFirst.h"

namespace engine {
namespace {

// A manifest of some thousand assets is far smaller; anything bigger is not one.
constexpr std::size_t kLargestManifest = 1 << 20;

bool isSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find("..") != std::string::npos) return false;
    return name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<std::uint64_t> regularFileSize(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return std::uint64_t(info.st_size);
}

bool isRegularFile(const std::string& path) {
    return regularFileSize(path).has_value();
}

class FolderAssetOpener final : public AssetOpener {
public:
    explicit FolderAssetOpener(std::string folder) : folder_(std::move(folder)) {
        while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
    }

    std::optional<std::vector<unsigned char>> open(const std::string& name, std::size_t limit) const override {
        const std::string path = pathOf(name);
        if (!isRegularFile(path)) return std::nullopt;
        return detail::readFileBytes(path, limit);
    }
    bool exists(const std::string& name) const override { return isRegularFile(pathOf(name)); }
    std::optional<std::uint64_t> size(const std::string& name) const override { return regularFileSize(pathOf(name)); }
    const std::string& describe() const override { return folder_; }

private:
    std::string pathOf(const std::string& name) const { return folder_.empty() ? name : folder_ + "/" + name; }

    std::string folder_;
};

std::unique_ptr<AssetOpener>& opener() {
    static std::unique_ptr<AssetOpener> installed = createFolderAssetOpener("");
    return installed;
}

// The records point into the text, which is kept with them.
struct Manifest {
    std::vector<unsigned char> text;
    detail::AssetRecords records;
};

Manifest& manifest() {
    static Manifest kept;
    return kept;
}

// As messages name it: where it is among the assets.
std::string manifestPath() {
    const std::string& root = Assets::getRoot();
    return root.empty() ? std::string(detail::kAssetManifestName) : root + "/" + detail::kAssetManifestName;
}

// A folder without a manifest is fine (tests make their own); a damaged one is reported.
void readManifest() {
    manifest() = Manifest();
    auto bytes = Assets::read(detail::kAssetManifestName, kLargestManifest + 1);
    if (!bytes) return;
    auto records = bytes->size() > kLargestManifest
                       ? std::nullopt
                       : detail::parseAssetManifest(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!records) {
        log(LogPriority::Warning, "Assets", "ignoring damaged asset manifest " + manifestPath());
        return;
    }
    // Moving the bytes keeps their buffer, so the records still point into it.
    manifest() = Manifest{std::move(*bytes), std::move(*records)};
}

}  // namespace

namespace detail {

void makeAssetsState() {
    opener();
    manifest();
}

const AssetRecord* findAssetRecord(std::string_view name) {
    const AssetRecords& records = manifest().records;
    auto found = std::lower_bound(records.begin(), records.end(), name,
                                  [](const auto& record, std::string_view key) { return record.first < key; });
    return found == records.end() || found->first != name ? nullptr : &found->second;
}

}  // namespace detail

std::unique_ptr<AssetOpener> createFolderAssetOpener(const std::string& folder) {
    return std::make_unique<FolderAssetOpener>(folder);
}

void Assets::setRoot(const std::string& folder) {
    setOpener(createFolderAssetOpener(folder));
}

void Assets::setOpener(std::unique_ptr<AssetOpener> installed) {
    opener() = installed ? std::move(installed) : createFolderAssetOpener("");
    readManifest();
}

const std::string& Assets::getRoot() {
    return opener()->describe();
}

bool Assets::exists(const std::string& name) {
    return isSafeName(name) && opener()->exists(name);
}

std::optional<std::uint64_t> Assets::size(const std::string& name) {
    if (!isSafeName(name)) return std::nullopt;
    return opener()->size(name);
}

bool Assets::isArriving(const std::string& name) {
    return isSafeName(name) && opener()->isArriving(name);
}

std::optional<std::vector<unsigned char>> Assets::read(const std::string& name, std::size_t limit) {
    if (!isSafeName(name)) return std::nullopt;
    return opener()->open(name, limit);
}

}  // namespace engine
