// A folder of links to every file of an asset folder, so a test can damage or take away one
// asset without touching the real ones. Header only, so every test executable can use it.
#pragma once

#include <filesystem>

namespace test_support {

inline void linkEveryAsset(const std::filesystem::path& intact, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(intact))
        std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
}

}  // namespace test_support
