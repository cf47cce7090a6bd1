// Settings files tampered with by hand: every saved key out of range, negative, huge,
// non-numeric, repeated, very long or not UTF-8, a file of 100 MB, a path that is a folder.
// The game starts with sane values, plays a level to its win, and the save after it writes a
// good file in which the keys that were fine keep their values.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "state/GameState.h"
#include "state/SavedProgress.h"
#include "store/file/SettingsText.h"
#include "tests/support/ReadFile.h"
#include "tests/support/ScriptedPlayer.h"
#include "tools/sim/SimSession.h"

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, int>;

struct TamperCase {
    const char* name;
    std::string text;
    int hints;     // the hint stock the level starts with
    int unlocked;  // the highest level open in level select
    int hintsNextRun;  // the stock the next level starts with, after the win's award
    Values keptKeys;  // keys that must come through the save as they were
};

const std::string kLongKey(100000, 'k');
const char kJunk[] = "\0\x01\x02HintScore=5\n\0=\0\nLevelnumberString=4\n";

std::vector<TamperCase> tamperCases() {
    return {
        {"out of range", "HintScore=21\nLevelnumberString=52\n", 20, kMaxUnlockedLevel, 20, {}},
        {"negative", "HintScore=-4\nLevelnumberString=-9\n", 0, 1, 2, {}},
        {"huge", "HintScore=99999999999999999999\nLevelnumberString=-99999999999999999999\n", 20, 1, 20, {}},
        {"non-numeric", "HintScore=lots\nLevelnumberString=12x\nFriend=4\n", 6, 1, 8, {{"Friend", 4}}},
        {"repeated", "HintScore=2\nLevelnumberString=9\nHintScore=3\nLevelnumberString=7\n", 3, 7, 5, {}},
        {"very long", "HintScore=" + std::string(100000, '9') + "\n" + kLongKey + "=5\nLevelnumberString=" +
                          std::string(50000, '0') + "8\n", 20, 8, 20, {{kLongKey, 5}}},
        {"not UTF-8", "HintScore=\xff\xfe\nLevelnumberString=\xc3(\n\xff\xfe\xfd=3\nHint\xc0Score=9\n", 6, 1, 8,
         {{"\xff\xfe\xfd", 3}, {"Hint\xc0Score", 9}}},
        {"binary junk", std::string(kJunk, sizeof kJunk - 1), 6, 4, 8, {}},
    };
}

class TamperedSettings : public ::testing::TestWithParam<std::size_t> {
protected:
    fs::path file() const {
        return fs::temp_directory_path() / ("quilmore-tamper-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
    }
    void TearDown() override { fs::remove_all(file()); }
};

// A session on the settings file, started on one screen with one game-state value set.
SimOptions onScreen(const fs::path& file, const std::string& screen, const std::string& name, int value) {
    SimOptions options;
    options.settingsFile = file.string();
    options.startClass = screen;
    options.sets = {{name, std::to_string(value)}};
    return options;
}

// Reads what level select and a level see, wins level 1, and returns the file after the save.
engine::detail::SettingsFile playAndSave(const fs::path& file, int& hints, int& unlocked) {
    {
        SimSession session(onScreen(file, "Chaptel1LevelScene", "chapterManage", 1));
        EXPECT_TRUE(session.start());
        session.wait(0.5);
        unlocked = locknumber;
    }
    SimSession session(onScreen(file, "SimpleLevel", "levelbgnumber", 1));
    EXPECT_TRUE(session.start());
    hints = hintCurrentValue;
    ScriptedPlayer player(session);
    EXPECT_TRUE(player.winLevel(1));
    EXPECT_TRUE(session.events("error").empty());
    return engine::detail::parseSettings(test_support::readFile(file));
}

// Catches a tampered value taken as it stands (out of its range), a file thrown away with the
// good keys in it, a crash on a strange byte, and a save that does not mend the file.
TEST_P(TamperedSettings, TheGameStartsSanePlaysAndTheSaveMendsTheFile) {
    const auto cases = tamperCases();
    const TamperCase& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    std::ofstream(file(), std::ios::binary) << c.text;
    int hints = -1, unlocked = -1;
    const auto saved = playAndSave(file(), hints, unlocked);
    EXPECT_EQ(hints, c.hints);
    EXPECT_EQ(unlocked, c.unlocked);
    ASSERT_EQ(saved.kind, engine::detail::SettingsFileKind::Checked);
    EXPECT_EQ(saved.values.at("LevelnumberString"), std::max(unlocked, 2));
    for (const auto& [key, value] : c.keptKeys) EXPECT_EQ(saved.values.at(key), value) << key.substr(0, 20);
    // A stock the win does not add to is not written again; the next run still reads it sane.
    SimSession session(onScreen(file(), "SimpleLevel", "levelbgnumber", 2));
    ASSERT_TRUE(session.start());
    EXPECT_EQ(hintCurrentValue, c.hintsNextRun);
}

INSTANTIATE_TEST_SUITE_P(Reliability, TamperedSettings, ::testing::Range(std::size_t(0), tamperCases().size()));

class TamperedSettingsPlace : public TamperedSettings {};

// Catches a huge file that is refused (losing its good keys) or read too slowly to start.
TEST_P(TamperedSettingsPlace, AFileOf100MegabytesKeepsItsGoodKeys) {
    {
        std::ofstream out(file(), std::ios::binary);
        const std::string junk = std::string(1023, '#') + "\n";
        for (int i = 0; i < 50 * 1024; ++i) out << junk;
        out << "LevelnumberString=9\nHintScore=4\n";
        for (int i = 0; i < 50 * 1024; ++i) out << junk;
    }
    ASSERT_GE(fs::file_size(file()), 100u << 20);
    int hints = -1, unlocked = -1;
    const auto saved = playAndSave(file(), hints, unlocked);
    EXPECT_EQ(unlocked, 9);
    EXPECT_EQ(hints, 4);
    EXPECT_EQ(saved.kind, engine::detail::SettingsFileKind::Checked);
    EXPECT_LT(fs::file_size(file()), 1000u);
}

// Catches a settings path that is a folder stopping the game, or being replaced.
TEST_P(TamperedSettingsPlace, APathThatIsAFolderLeavesItAndPlaysOn) {
    fs::create_directories(file() / "inside");
    SimSession session(onScreen(file(), "SimpleLevel", "levelbgnumber", 1));
    ASSERT_TRUE(session.start());
    EXPECT_EQ(hintCurrentValue, 6);
    ScriptedPlayer player(session);
    EXPECT_TRUE(player.winLevel(1));
    EXPECT_TRUE(session.events("error").empty());
    std::size_t saidNotKept = 0;
    for (const auto& log : session.events("log"))
        saidNotKept += log["text"].get<std::string>().find("progress is not being kept") != std::string::npos;
    EXPECT_EQ(saidNotKept, 1u);
    EXPECT_TRUE(fs::is_directory(file() / "inside"));
}

INSTANTIATE_TEST_SUITE_P(Reliability, TamperedSettingsPlace, ::testing::Values(std::size_t(100)));

}  // namespace
