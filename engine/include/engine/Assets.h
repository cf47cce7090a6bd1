// Where asset files are found, and reading them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets {
public:
    static void setRoot(const std::string& folder);
    static const std::string& getRoot();
    // The full path of an asset name, or "" when there is no such file. Names are plain file
    // names; a name that tries to leave the asset folder ("..", an absolute path) is refused.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
    static std::optional<std::vector<unsigned char>> read(const std::string& name);
};

}  // namespace engine
