// Where asset files come from, and reading them. Every loader (pictures, fonts, property
// lists, sounds, the manifest) reads through the one opener installed here: a folder by
// default; Android's asset manager or the page's packages are openers of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AssetOpener {
public:
    virtual ~AssetOpener() = default;
    // The asset's bytes, at most limit of them from the start; nullopt when it cannot be read.
    // Names reach an opener only once they are known to be plain (see Assets::read).
    virtual std::optional<std::vector<unsigned char>> open(const std::string& name, std::size_t limit) const = 0;
    virtual bool exists(const std::string& name) const = 0;
    // The asset's length in bytes when the opener can tell without reading it; nullopt when it
    // cannot, or the asset is not there.
    virtual std::optional<std::uint64_t> size(const std::string&) const { return std::nullopt; }
    // True while the asset is not there yet but on its way (the page still fetching it).
    virtual bool isArriving(const std::string&) const { return false; }
    // Where the assets come from, for messages ("build/assets").
    virtual const std::string& describe() const = 0;
};

// The assets of a folder: a name is a file path inside it ("" for the working folder).
std::unique_ptr<AssetOpener> createFolderAssetOpener(const std::string& folder);

class Assets {
public:
    // The folder opener on that folder.
    static void setRoot(const std::string& folder);
    // Any opener; nullptr puts back the folder opener on the working folder.
    static void setOpener(std::unique_ptr<AssetOpener> opener);
    // Where the assets come from, as the opener describes it.
    static const std::string& getRoot();
    // Names are plain file names; a name that tries to leave the assets (empty, "..", an
    // absolute path) is refused without asking the opener.
    static bool exists(const std::string& name);
    static std::optional<std::uint64_t> size(const std::string& name);
    // Not there yet, but on its way: what needs it waits instead of making do without it.
    static bool isArriving(const std::string& name);
    static std::optional<std::vector<unsigned char>> read(const std::string& name, std::size_t limit = SIZE_MAX);
};

}  // namespace engine
