// The simulator's date: --date reaches only today's puzzle, and --daily-picture writes the
// date's picture, the same bytes on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/sim/SimRun.h"

namespace {

std::filesystem::path scratch(const std::string& name) {
    const auto path = std::filesystem::path(::testing::TempDir()) / ("daily-options-" + name);
    std::filesystem::remove(path);
    return path;
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string script(const std::string& name) {
    return bytesOf(std::filesystem::path(QUILMORE_EXAMPLES) / name);
}

// Two runs of one date write the same bytes, a PNG of a whole level picture; the next date's
// picture is another.
TEST(DailyOptions, TheDailyPictureIsTheSameOnEveryRun) {
    const auto first = scratch("first.png"), again = scratch("again.png"), next = scratch("next.png");
    for (const auto& [path, date] : {std::pair{first, "2027-01-03"}, {again, "2027-01-03"}, {next, "2027-01-04"}}) {
        const SimRun run = simulate({"--date", date, "--daily-picture", path.string()});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    const std::string png = bytesOf(first);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto be32 = [&png](std::size_t at) {
        return (unsigned(static_cast<unsigned char>(png[at])) << 24) | (unsigned(static_cast<unsigned char>(png[at + 1])) << 16) |
               (unsigned(static_cast<unsigned char>(png[at + 2])) << 8) | unsigned(static_cast<unsigned char>(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 768u);
    EXPECT_EQ(be32(20), 834u);
    EXPECT_EQ(png, bytesOf(again));
    EXPECT_NE(png, bytesOf(next));
}

// A run that never opens today's puzzle traces the same on any date.
TEST(DailyOptions, ARunThatNeverOpensThePuzzleIgnoresTheDate) {
    for (const char* example : {"demo.sim", "menus-to-level-1-won.sim"}) {
        const SimRun one = simulate({"--date", "2027-01-03"}, script(example));
        const SimRun other = simulate({"--date", "2041-08-19"}, script(example));
        ASSERT_EQ(one.code, 0) << one.err;
        EXPECT_EQ(one.out, other.out) << example;
    }
}

}  // namespace
