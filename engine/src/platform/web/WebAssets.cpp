// The assets as the page holds them: the files of the packages it has unpacked, by name, read
// straight from the page's memory (web_page.js), with no file system in between.
#include "platform/web/WebAssets.h"

#include <algorithm>

#include "platform/web/WebPage.h"

extern "C" {
int engine_page_asset_size(const char* name);
void engine_page_asset_copy(const char* name, unsigned char* into, int length);
}

namespace engine::web {

namespace {

class PageAssetOpener final : public AssetOpener {
public:
    std::optional<std::vector<unsigned char>> open(const std::string& name, std::size_t limit) const override {
        const int length = engine_page_asset_size(name.c_str());
        if (length < 0) return std::nullopt;
        std::vector<unsigned char> bytes(std::min(std::size_t(length), limit));
        if (!bytes.empty()) engine_page_asset_copy(name.c_str(), bytes.data(), int(bytes.size()));
        return bytes;
    }
    bool exists(const std::string& name) const override { return engine_page_asset_size(name.c_str()) >= 0; }
    std::optional<std::uint64_t> size(const std::string& name) const override {
        const int length = engine_page_asset_size(name.c_str());
        if (length < 0) return std::nullopt;
        return std::uint64_t(length);
    }
    bool isArriving(const std::string& name) const override { return isAssetArriving(name); }
    const std::string& describe() const override { return description_; }

private:
    std::string description_ = "the page's packages";
};

}  // namespace

std::unique_ptr<AssetOpener> createPageAssetOpener() {
    return std::make_unique<PageAssetOpener>();
}

}  // namespace engine::web
