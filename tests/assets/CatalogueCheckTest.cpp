// The generator refuses to run when its asset list and its makers disagree: each mistake on
// either side is named.
#include "CatalogueCheck.h"

#include <gtest/gtest.h>

using assetlist::catalogueMismatches;
using Names = std::vector<std::string>;

TEST(CatalogueCheck, NamesEveryNameOnOnlyOneSide) {
    struct Case {
        Names named, made, expected;
    };
    const Case cases[] = {
        {{"a.png", "b.mp3"}, {"b.mp3", "a.png"}, {}},
        {{"a.png", "b.mp3"}, {"a.png"}, {"named but not made: b.mp3"}},
        {{"a.png"}, {"a.png", "old.png"}, {"made but not named: old.png"}},
        {{"a.png"}, {"a.png", "a.png"}, {"made twice: a.png"}},
        {{"a.png", "a.png"}, {"a.png"}, {"named twice: a.png"}},
        {{"x.png"}, {"y.png"}, {"named but not made: x.png", "made but not named: y.png"}},
    };
    for (const Case& c : cases) EXPECT_EQ(catalogueMismatches(c.named, c.made), c.expected);
}
