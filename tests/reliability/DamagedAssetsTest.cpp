// Every asset damaged in turn (missing, cut to half, replaced by garbage of the same size): the
// road from the splash into a level and a level of every kind still run to their end with no
// error, every level is still won, and the damaged file is named in one warning at most.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/LevelLayout.h"
#include "tests/support/AssetLinks.h"
#include "tests/support/ReadFile.h"
#include "tests/support/ScriptedPlayer.h"
#include "tools/sim/SimSession.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShards = 6;

struct Scenario {
    std::string name;
    std::string startClass;
    int level;  // the level set up first (0: the splash's own way in)
};

// The way in from the splash, and the first level of every kind.
std::vector<Scenario> scenarios() {
    std::vector<Scenario> all = {{"splash to level 2", "", 0}};
    std::set<LevelMode> seen;
    for (int level = 1; level <= kLevelCount; ++level) {
        if (seen.insert(levelModeFor(level)).second) {
            all.push_back({std::string(levelModeName(levelModeFor(level))) + " level " + std::to_string(level),
                           "SimpleLevel", level});
        }
    }
    return all;
}

// Plays the scenario to its end; "" or what went wrong. readHeaders: every picture's header is
// read, as a platform that draws does, instead of its size taken from the manifest.
std::string play(const Scenario& scenario, const fs::path& assets, bool readHeaders,
                 std::vector<nlohmann::ordered_json>* logs = nullptr) {
    SimOptions options;
    options.assets = assets.string();
    options.pictureSizesFromManifest = !readHeaders;
    options.startClass = scenario.startClass;
    if (scenario.level) options.sets = {{"levelbgnumber", std::to_string(scenario.level)}};
    SimSession session(options);
    std::string problem;
    if (!session.start(&problem)) return "start: " + problem;
    ScriptedPlayer player(session);
    if (scenario.level) {
        if (!player.winLevel(scenario.level)) return "level " + std::to_string(scenario.level) + " not won";
    } else {
        if (!player.tapInto("playButton", "MainScene", 8.7)) return "no main menu";
        if (!player.tapInto("playButton", "ChapterScene")) return "no chapter select";
        if (!player.tapInto("chapterCards[1]", "Chaptel1LevelScene")) return "no level select";
        if (!player.tapInto("levelBoxes[1]", "SimpleLevel", 0.1)) return "no level 1";
        if (!player.winLevel(1)) return "level 1 not won";
        if (!player.tapInto("nextButton", "loading_screen")) return "no loading screen";
        if (!player.waitForScene("SimpleLevel", 7.0)) return "no level 2";
        session.wait(2.0);
    }
    if (!session.events("error").empty()) return "error event " + session.events("error").front().dump();
    if (logs) *logs = session.events("log");
    return "";
}

// The asset files each scenario reads, seen by watching the intact folder while it plays with
// every picture's header read.
std::map<std::string, std::vector<std::size_t>> readersOfEachAsset(const fs::path& assets) {
    std::map<std::string, std::vector<std::size_t>> readers;
    const auto all = scenarios();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int watch = ::inotify_init1(IN_NONBLOCK);
        ::inotify_add_watch(watch, assets.c_str(), IN_OPEN);
        EXPECT_EQ(play(all[i], assets, true), "") << all[i].name;
        std::set<std::string> opened;
        alignas(inotify_event) char buffer[65536];
        for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len) opened.insert(event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        ::close(watch);
        for (const std::string& name : opened) readers[name].push_back(i);
    }
    return readers;
}

enum class Damage { Missing, Truncated, Garbage };
const char* const kDamageNames[] = {"missing", "cut to half", "garbage"};

// A folder of links to the intact assets, one of which can be damaged at a time.
class DamagedFolder {
public:
    DamagedFolder(const fs::path& intact, int shard)
        : intact_(intact), folder_(fs::temp_directory_path() / ("quilmore-damage-" + std::to_string(::getpid()) + "-" +
                                                                std::to_string(shard))) {
        fs::remove_all(folder_);
        test_support::linkEveryAsset(intact, folder_);
    }
    ~DamagedFolder() { fs::remove_all(folder_); }
    const fs::path& path() const { return folder_; }

    void damage(const std::string& name, Damage damage) {
        const std::string bytes = test_support::readFile(intact_ / name);
        fs::remove(folder_ / name);
        if (damage == Damage::Truncated) {
            std::ofstream(folder_ / name, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
        } else if (damage == Damage::Garbage) {
            std::mt19937 random(unsigned(bytes.size()));
            std::string garbage(bytes.size(), '\0');
            for (char& c : garbage) c = char(random());
            std::ofstream(folder_ / name, std::ios::binary) << garbage;
        }
    }
    void repair(const std::string& name) {
        fs::remove(folder_ / name);
        fs::create_symlink(intact_ / name, folder_ / name);
    }

private:
    fs::path intact_;
    fs::path folder_;
};

const std::map<std::string, std::vector<std::size_t>>& readers() {
    static const auto all = readersOfEachAsset(QUILMORE_ASSET_DIR);
    return all;
}

class DamagedAssets : public ::testing::TestWithParam<int> {};

// Catches a damaged asset that crashes the game, raises an error, leaves a button with no
// size (so the game cannot be started or a level cannot be won), or floods the log.
TEST_P(DamagedAssets, EveryDamageLeavesTheGamePlayable) {
    const fs::path intact = QUILMORE_ASSET_DIR;
    DamagedFolder folder(intact, GetParam());
    const auto all = scenarios();
    std::size_t index = 0, runs = 0;
    for (const auto& [name, readBy] : readers()) {
        if (index++ % kShards != std::size_t(GetParam())) continue;
        for (Damage damage : {Damage::Missing, Damage::Truncated, Damage::Garbage}) {
            folder.damage(name, damage);
            for (std::size_t scenario : readBy) {
                SCOPED_TRACE(name + " " + kDamageNames[int(damage)] + ", " + all[scenario].name);
                std::vector<nlohmann::ordered_json> logs;
                // Garbage keeps the length the manifest records, so only a header read meets it.
                EXPECT_EQ(play(all[scenario], folder.path(), damage == Damage::Garbage, &logs), "");
                std::size_t naming = 0;
                for (const auto& log : logs) naming += log["text"].get<std::string>().find(name) != std::string::npos;
                EXPECT_LE(naming, 1u);
                ++runs;
            }
            folder.repair(name);
        }
    }
    std::printf("shard %d: %zu damaged runs\n", GetParam(), runs);
}

INSTANTIATE_TEST_SUITE_P(Reliability, DamagedAssets, ::testing::Range(0, kShards));

// Catches assets the scenarios never read, which the damage test would then not cover.
TEST(DamagedAssetsCoverage, TheScenariosReadTheAssetsTheyNeed) {
    std::size_t unread = 0;
    for (const auto& entry : fs::directory_iterator(QUILMORE_ASSET_DIR))
        unread += readers().count(entry.path().filename().string()) ? 0 : 1;
    std::printf("%zu assets read by the scenarios, %zu not read by any\n", readers().size(), unread);
    EXPECT_GT(readers().size(), 50u);
    EXPECT_TRUE(readers().count("play.png"));
}

}  // namespace
