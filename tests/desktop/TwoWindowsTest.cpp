// Two windows of the game on one settings file, as a player who starts the program twice has
// them: neither window's saves may lose the other's progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/Settings.h"
#include "level/LevelLayout.h"

namespace {

// A script that wins the level by tapping its differences in the upper copy, then waits for
// the level-complete overlay to save.
std::string winningScript(int level) {
    std::ostringstream script;
    script << "wait 0.6\n";
    for (const DifferenceLayout& difference : levelLayoutFor(level)->differences) {
        script << "tap " << difference.a.x << ' ' << difference.a.y << "\nwait 0.3\n";
    }
    script << "wait 3\n";
    return script.str();
}

// The program winning that level on the settings file, its screenshot at the script's end.
std::string windowCommand(const std::filesystem::path& folder, const std::filesystem::path& settings, int level) {
    const std::filesystem::path script = folder / ("level-" + std::to_string(level) + ".sim");
    std::ofstream(script) << winningScript(level);
    std::ostringstream command;
    command << "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 "
            << QUILMORE_PROGRAM << " --start SimpleLevel --set levelbgnumber=" << level << " --settings " << settings
            << " --script " << script << " --screenshot " << (folder / ("level-" + std::to_string(level) + ".png"))
            << " > " << (folder / ("level-" + std::to_string(level) + ".log")) << " 2>&1";
    return command.str();
}

}  // namespace

// Catches a window writing back the snapshot it started from over the other's saves: with level
// 3 open, one window wins level 3 while the other wins level 2. Whichever saves first, the file
// keeps level 4 open, both levels' stars, and both wins' two hints (6 + 2 + 2).
TEST(TwoWindows, BothWindowsWinsAreKeptInTheFileTheyShare) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quilmore-two-windows-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path settings = folder / "settings";
    std::ofstream(settings) << "LevelnumberString=3\n";

    const std::string both = "(" + windowCommand(folder, settings, 3) + ") & first=$!; " +
                             windowCommand(folder, settings, 2) + "; second=$?; wait $first && [ $second -eq 0 ]";
    ASSERT_EQ(std::system(both.c_str()), 0) << both;

    const std::map<std::string, int> saved = engine::createFileSettingsBackend(settings.string())->load();
    const auto valueOf = [&saved](const char* key) { return saved.contains(key) ? saved.at(key) : -1; };
    EXPECT_EQ(valueOf("LevelnumberString"), 4);
    EXPECT_EQ(valueOf("HintScore"), 10);
    EXPECT_GE(valueOf("LevelStars_3"), 1);
    EXPECT_GE(valueOf("LevelStars_2"), 1);
    std::filesystem::remove_all(folder);
}
