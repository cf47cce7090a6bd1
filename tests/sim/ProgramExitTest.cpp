// The quilmore-sim program leaves without tearing the engine down: what it printed, its exit
// code and the settings file must be those of a run that does tear down (the one in process).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "level/LevelLayout.h"
#include "tests/sim/SimRun.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ProgramCase {
    const char* name;
    std::string script;
    int code;
};

// Level 1 won (progress saved, a dump printed last), and a script that stops at a bad line.
std::string levelOneWon() {
    std::string script = "wait 0.6\n";
    for (const DifferenceLayout& difference : levelLayoutFor(1)->differences) {
        script += "tap " + std::to_string(difference.a.x) + " " + std::to_string(difference.a.y) + "\nwait 0.3\n";
    }
    return script + "wait 2\ndump\n";
}

class ProgramExit : public ::testing::TestWithParam<ProgramCase> {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("quilmore-program-exit-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// Catches a trace cut short or left in a buffer, progress not on disk, or a wrong exit code once
// the program skips its teardown.
TEST_P(ProgramExit, PrintsAndSavesAsARunThatTearsDown) {
    const ProgramCase& c = GetParam();
    const fs::path script = folder_ / "script.sim", trace = folder_ / "trace.jsonl";
    std::ofstream(script) << c.script;
    const std::string start = "HintScore=9\nLevelnumberString=1\n";
    std::ofstream(folder_ / "program-settings.txt") << start;
    std::ofstream(folder_ / "session-settings.txt") << start;

    const std::string command = std::string(QUILMORE_SIM) + " --start SimpleLevel --settings " +
                                (folder_ / "program-settings.txt").string() + " " + script.string() + " > " +
                                trace.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.code);

    const SimRun run =
        simulate({"--start", "SimpleLevel", "--settings", (folder_ / "session-settings.txt").string()}, c.script);
    EXPECT_EQ(run.code, c.code);
    EXPECT_FALSE(run.out.empty());
    EXPECT_EQ(readAll(trace), run.out);
    EXPECT_EQ(readAll(folder_ / "program-settings.txt"), readAll(folder_ / "session-settings.txt"));
}

INSTANTIATE_TEST_SUITE_P(Sim, ProgramExit,
                         ::testing::Values(ProgramCase{"LevelWon", levelOneWon(), 0},
                                           ProgramCase{"BadLine", "wait 1\ntap 10\nwait 1\n", 2}),
                         [](const ::testing::TestParamInfo<ProgramCase>& param) { return std::string(param.param.name); });

}  // namespace
