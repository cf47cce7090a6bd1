// Every file the game can ask for, with each numbered pattern expanded. The generator writes
// exactly these; the asset tests check that each one is there.
#pragma once

#include <string>
#include <vector>

namespace assetlist {

enum class Kind { Picture, Sound, Particles, Font, Text };

struct Asset {
    std::string name;
    Kind kind;
};

// All assets in a fixed order.
const std::vector<Asset>& all();

// The level picture of a level 1..50: "Level_0%d.png" up to 9, "Level_%d.png" after.
std::string levelPictureName(int level);

}  // namespace assetlist
