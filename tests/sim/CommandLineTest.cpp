// quilmore-sim's options: what they change, and how bad ones are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/Settings.h"
#include "level/LevelLayout.h"
#include "tests/sim/SimRun.h"

namespace {

std::filesystem::path scratchFile(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quilmore-sim-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    std::filesystem::remove(path);
    return path;
}

}  // namespace

// Catches an option error that runs anyway, prints to the trace, or says more than one line.
TEST(SimCommandLine, BadOptionsGiveOneLineAndExitCode2) {
    const std::vector<std::vector<std::string>> refused = {
        {"--bogus"},
        {"-x"},
        {"--frame"},
        {"--frame", "0x1024"},
        {"--frame", "768"},
        {"--frame", "768x1024x2"},
        {"--frame", "-768x1024"},
        {"--frame", "99999x1024"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "12abc"},
        {"--start", "NoSuchScreen"},
        {"--start", "LevelComplate"},
        {"--set", "levelbgnumber"},
        {"--set", "=5"},
        {"--set", "nosuchvariable=1"},
        {"--set", "levelbgnumber=twelve"},
        {"--set", "HintUseeD=yes"},
        {"--assets", "/no/such/folder"},
        {"--settings", "/no/such/folder/settings.txt"},
        {"--date", "2027-02-29"},
        {"--date", "27-01-03"},
        {"--date", "today"},
        {"--daily-picture"},
        {"one.sim", "two.sim"},
        {"/no/such/script.sim"},
    };
    for (const auto& args : refused) {
        const SimRun run = simulate(args, "dump\n");
        const std::string shown = args.front() + (args.size() > 1 ? " " + args[1] : "");
        EXPECT_EQ(run.code, 2) << shown;
        EXPECT_TRUE(run.out.empty()) << shown;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
    }
}

// Catches a frame size that does not reach the game as the device surface.
TEST(SimCommandLine, FrameIsTheDeviceSurface) {
    const SimRun run = simulate({"--frame", "1080x1920"}, "dump\n");
    ASSERT_EQ(run.code, 0);
    const auto state = run.only("dump").at(0)["state"];
    EXPECT_EQ(state["ResolutionSize"], nlohmann::ordered_json({1080.0, 1920.0}));
    EXPECT_EQ(state["Device_Resosultion_Height"], 1920.0);
}

// Catches --set applied too early (launch overwrites it) or too late (the first screen's
// set-up does not see it), and --start still running the splash.
TEST(SimCommandLine, SetsReachTheChosenFirstScreen) {
    const SimRun run = simulate({"--start", "SimpleLevel", "--set", "levelbgnumber=12", "--set",
                                 "Device_Resosultion_Height=2048", "--set", "ResolutionSize=10x20"},
                                "dump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto scenes = run.only("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "SimpleLevel");
    const auto dump = run.only("dump").at(0);
    EXPECT_EQ(dump["state"]["levelbgnumber"], 12);
    EXPECT_EQ(dump["state"]["Device_Resosultion_Height"], 2048.0);
    EXPECT_EQ(dump["state"]["ResolutionSize"], nlohmann::ordered_json({10.0, 20.0}));
    EXPECT_EQ(dump["level"]["rapidmode"], 1) << "level 12 is set up as rapid rush";
}

// Catches each start screen not being wired in under its class name.
TEST(SimCommandLine, EveryStartScreenCanBeChosen) {
    for (const char* screen :
         {"Devive_Vavive_Daririd", "MainScene", "ChapterScene", "Chaptel1LevelScene", "loading_screen", "SimpleLevel",
          "DailyScene"}) {
        const SimRun run = simulate({"--start", screen});
        ASSERT_EQ(run.code, 0) << screen << ": " << run.err;
        ASSERT_FALSE(run.only("scene").empty()) << screen;
        EXPECT_EQ(run.only("scene").front()["name"], screen);
    }
}

// Catches a settings file that is not created, not read at start, or not written as the
// game saves.
TEST(SimCommandLine, SettingsFileKeepsWhatTheGameSaves) {
    const auto file = scratchFile("settings.txt");
    EXPECT_EQ(simulate({"--settings", file.string()}).code, 0);
    EXPECT_TRUE(std::filesystem::exists(file));

    engine::createFileSettingsBackend(file.string())->save({{"LevelnumberString", 1}, {"HintScore", 9}});
    std::string script = "wait 0.6\n";
    for (const DifferenceLayout& difference : levelLayoutFor(1)->differences) {
        script += "tap " + std::to_string(difference.a.x) + " " + std::to_string(difference.a.y) + "\nwait 0.3\n";
    }
    script += "wait 2\ndump\n";
    const SimRun run = simulate({"--settings", file.string(), "--start", "SimpleLevel"}, script);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.only("overlay").size(), 1u);
    EXPECT_EQ(run.only("overlay")[0]["name"], "LevelComplate");

    const auto saved = engine::createFileSettingsBackend(file.string())->load();
    EXPECT_EQ(saved.at("LevelnumberString"), 2);
    EXPECT_EQ(saved.at("HintScore"), 11) << "the stock read from the file, plus the win's two";
}

// Catches a layout table printed with a wrong shape, order or mode name.
TEST(SimCommandLine, LayoutsPrintTheWholeTable) {
    const SimRun run = simulate({"--layouts"});
    ASSERT_EQ(run.code, 0);
    const auto table = nlohmann::json::parse(run.out);
    const auto& levels = table.at("levels");
    ASSERT_EQ(levels.size(), 50u);
    const std::map<int, std::string> modes = {{1, "plain"}, {4, "night"}, {8, "computer"}, {12, "rapid"},
                                              {20, "hard"}, {50, "plain"}};
    for (const auto& [level, mode] : modes) {
        EXPECT_EQ(levels[level - 1]["level"], level);
        EXPECT_EQ(levels[level - 1]["mode"], mode) << level;
    }
    for (const auto& level : levels) {
        ASSERT_EQ(level["differences"].size(), 7u);
        for (const auto& difference : level["differences"]) {
            EXPECT_EQ(difference["a"].size(), 2u);
            EXPECT_EQ(difference["b"].size(), 2u);
            EXPECT_TRUE(difference["dx"] == 0 || difference["dx"] == -1000) << difference;
        }
    }
}
