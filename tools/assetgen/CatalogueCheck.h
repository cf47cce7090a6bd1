// The asset list against what the makers make: a name listed that nothing makes, or a file
// made that the list does not name, is a mistake on one side.
#pragma once

#include <string>
#include <vector>

namespace assetlist {

// One line per name on only one side (or made twice), in the order met; empty when both agree.
std::vector<std::string> catalogueMismatches(const std::vector<std::string>& named,
                                             const std::vector<std::string>& made);

}  // namespace assetlist
