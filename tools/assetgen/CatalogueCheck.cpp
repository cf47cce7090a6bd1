/*
 * Compares the two lists by filling a set from each, reporting repeats as they are inserted, then
 * looking up each list's names in the other's set.
 */
#include "CatalogueCheck.h"

#include <set>

namespace assetlist {

std::vector<std::string> catalogueMismatches(const std::vector<std::string>& named,
                                             const std::vector<std::string>& made) {
    std::vector<std::string> problems;
    std::set<std::string> makes;
    for (const std::string& name : made)
        if (!makes.insert(name).second) problems.push_back("made twice: " + name);
    std::set<std::string> names;
    for (const std::string& name : named) {
        if (!names.insert(name).second) problems.push_back("named twice: " + name);
        if (!makes.count(name)) problems.push_back("named but not made: " + name);
    }
    // Walks the list, not the set, so problems keep the order of made.
    for (const std::string& name : made)
        if (!names.count(name)) problems.push_back("made but not named: " + name);
    return problems;
}

}  // namespace assetlist
