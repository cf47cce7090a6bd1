// The settings store: values survive a crash at any point of a save, hand-written files read as
// they stand, damaged files are set aside, and failed saves keep the values in memory.
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "services_Fixture.h"
#include "tests/support/ReadFile.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

using Values = std::map<std::string, int>;

class SettingsTest : public ServicesTest {
protected:
    std::string file() const { return path("settings.txt").string(); }
    Values stored() const { return createFileSettingsBackend(file())->load(); }
};

// Catches keys or values mangled by the file format (separators in keys, extreme values).
TEST_F(SettingsTest, FileRoundTripsEveryKeyAndValue) {
    const Values values = {{"LevelnumberString", 51}, {"HintScore", 0}, {"a=b", INT_MIN}, {"line\nbreak", INT_MAX},
                           {"%41", -1}, {"", 7}};
    ASSERT_TRUE(createFileSettingsBackend(file())->save(values));
    EXPECT_EQ(stored(), values);
}

// Catches a save that can leave neither the old nor the new values: a crash is simulated
// before every byte of the temporary file and before each later step.
TEST_F(SettingsTest, CrashAtAnyPointOfASaveLeavesTheOldOrTheNewValues) {
    const Values oldValues = {{"LevelnumberString", 3}, {"HintScore", 6}};
    const Values newValues = {{"LevelnumberString", 4}, {"HintScore", 8}};
    std::size_t points = 0;
    createFileSettingsBackend(file(), [&](SettingsSaveStep, std::size_t) { return ++points, true; })->save(newValues);
    ASSERT_GT(points, 40u);
    std::size_t sawOld = 0, sawNew = 0;
    for (std::size_t crashAt = 0; crashAt < points; ++crashAt) {
        ASSERT_TRUE(createFileSettingsBackend(file())->save(oldValues));
        std::size_t point = 0;
        auto crashing = createFileSettingsBackend(file(), [&](SettingsSaveStep, std::size_t) { return point++ != crashAt; });
        EXPECT_FALSE(crashing->save(newValues));
        const Values after = stored();
        ASSERT_TRUE(after == oldValues || after == newValues) << "crash at point " << crashAt;
        (after == oldValues ? sawOld : sawNew)++;
    }
    EXPECT_GT(sawOld, 0u);
    EXPECT_GT(sawNew, 0u);
    // A leftover temporary file does not get in the way of the next save.
    ASSERT_TRUE(createFileSettingsBackend(file())->save(newValues));
    EXPECT_EQ(stored(), newValues);
}

struct PlainCase {
    const char* text;
    Values values;
};

// Catches a hand-written file of KEY=VALUE lines read as no keys, or a line that is not one
// taken for a value.
TEST_F(SettingsTest, FilesWithNoCheckLineReadAsPlainLines) {
    const PlainCase cases[] = {
        {"", {}},
        {"HintScore=5\nLevelnumberString=12\n", {{"HintScore", 5}, {"LevelnumberString", 12}}},
        {"HintScore=5\r\nLevelnumberString=12", {{"HintScore", 5}, {"LevelnumberString", 12}}},
        {"  HintScore = -3 \n\n# a comment\nLevelnumberString\t=\t4\n", {{"HintScore", -3}, {"LevelnumberString", 4}}},
        {"HintScore=1\nHintScore=2\n", {{"HintScore", 2}}},
        {"HintScore=99999999999\nLevelnumberString=-99999999999\n", {{"HintScore", INT_MAX}, {"LevelnumberString", INT_MIN}}},
        {"HintScore=five\nLevelnumberString=1.5\n=3\nnoequals\nx=1 2\n", {}},
        {"\x00\xFF garbage", {}},
        {"a%3Db=1\nraw%zz=2\n", {{"a=b", 1}, {"raw%zz", 2}}},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(stored(), c.values);
        EXPECT_EQ(logCount("Settings"), 0u);
    }
}

// Catches a hand-written file wiped by the first save instead of gaining its check line.
TEST_F(SettingsTest, ThePlainFileGainsItsCheckLineAtTheNextSave) {
    std::ofstream(file()) << "HintScore=5\nLevelnumberString=12\n";
    Settings::setBackend(createFileSettingsBackend(file()));
    Settings::getInstance()->setIntegerForKey("HintScore", 4);
    EXPECT_NE(test_support::readFile(file()).find("\n#checksum "), std::string::npos);
    EXPECT_EQ(stored(), (Values{{"HintScore", 4}, {"LevelnumberString", 12}}));
}

// Catches a file that fails its check being read as values, overwritten by the next save, or
// set aside over an earlier set-aside copy.
TEST_F(SettingsTest, FilesFailingTheirCheckAreSetAsideAndNeverOverwritten) {
    ASSERT_TRUE(createFileSettingsBackend(file())->save({{"LevelnumberString", 12}, {"HintScore", 9}}));
    const std::string good = test_support::readFile(file());
    std::string flipped = good;
    flipped[flipped.find("12")] = '9';
    const std::string damaged[] = {
        flipped,
        good.substr(0, good.size() - 1),
        good + "HintScore=8\n",
        "HintScore=9\n#checksum 0000000000000000\n",
        "#checksum " + std::string(5000, 'f') + "\n",
    };
    std::vector<std::string> asides;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
        const std::size_t logsBefore = logCount("Settings");
        Settings::setBackend(createFileSettingsBackend(file()));
        EXPECT_FALSE(Settings::getInstance()->hasKey("HintScore"));
        const std::string aside = file() + ".damaged" + (asides.empty() ? "" : "-" + std::to_string(asides.size() + 1));
        EXPECT_EQ(test_support::readFile(aside), text);
        EXPECT_EQ(logCount("Settings"), logsBefore + 1);
        EXPECT_NE(logs.back().text.find(aside), std::string::npos);
        asides.push_back(aside);
        Settings::getInstance()->setIntegerForKey("HintScore", 5);
        EXPECT_EQ(stored(), (Values{{"HintScore", 5}}));
    }
    for (std::size_t i = 0; i < asides.size(); ++i) EXPECT_EQ(test_support::readFile(asides[i]), damaged[i]);
}

// Catches a key that stands twice in a sound file (written by hand, or by another version)
// loading its first value or losing the other keys: the later line wins, as a later set would.
TEST_F(SettingsTest, AKeyWrittenTwiceTakesItsLastValue) {
    const std::string body = "HintScore=9\nLevelnumberString=12\nHintScore=3\n";
    std::uint64_t hash = 0xcbf29ce484222325ull;  // the file's checksum: 64-bit FNV-1a of the lines
    for (unsigned char c : body) hash = (hash ^ c) * 0x100000001b3ull;
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016" PRIx64, hash);
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << body << "#checksum " << sum << "\n";
    EXPECT_EQ(stored(), (Values{{"HintScore", 3}, {"LevelnumberString", 12}}));
}

// Catches a value that needs a flush to reach the file, and a store that does not load the
// backend's values when it is installed.
TEST_F(SettingsTest, EverySetIsSavedAtOnceAndReloaded) {
    Settings::setBackend(createFileSettingsBackend(file()));
    Settings* settings = Settings::getInstance();
    EXPECT_FALSE(settings->hasKey("LevelnumberString"));
    EXPECT_EQ(settings->getIntegerForKey("LevelnumberString", 1), 1);
    settings->setIntegerForKey("LevelnumberString", 7);
    EXPECT_EQ(stored(), (Values{{"LevelnumberString", 7}}));
    Settings::setBackend(nullptr);
    EXPECT_FALSE(settings->hasKey("LevelnumberString"));
    Settings::setBackend(createFileSettingsBackend(file()));
    EXPECT_EQ(settings->getIntegerForKey("LevelnumberString", 1), 7);
}

// Catches a failed save that crashes, loses the value in memory, or goes unreported.
TEST_F(SettingsTest, FailedSavesKeepTheValuesAndAreLogged) {
    Settings::setBackend(createFileSettingsBackend(path("no/such/folder/settings.txt").string()));
    Settings* settings = Settings::getInstance();
    settings->setIntegerForKey("HintScore", 4);
    settings->flush();
    EXPECT_EQ(settings->getIntegerForKey("HintScore", 6), 4);
    EXPECT_EQ(logCount("Settings"), 1u);
    EXPECT_FALSE(std::filesystem::exists(path("no")));
}

// Catches a store that cannot be written taking the old file with it: a folder where the
// file should be, and a folder that cannot be made because a file has its name.
TEST_F(SettingsTest, AStoreThatCannotBeWrittenLeavesWhatIsThere) {
    std::filesystem::create_directory(path("folder.txt"));
    std::ofstream(path("blocker").string()) << "HintScore=3\n";
    for (const std::string& place : {path("folder.txt").string(), path("blocker/settings.txt").string()}) {
        SCOPED_TRACE(place);
        Settings::setBackend(createFileSettingsBackend(place));
        Settings::getInstance()->setIntegerForKey("HintScore", 4);
        Settings::getInstance()->setIntegerForKey("HintScore", 5);
        EXPECT_EQ(Settings::getInstance()->getIntegerForKey("HintScore", 0), 5);
    }
    EXPECT_TRUE(std::filesystem::is_directory(path("folder.txt")));
    EXPECT_EQ(test_support::readFile(path("blocker").string()), "HintScore=3\n");
    EXPECT_EQ(logCount("Settings"), 2u);
}

// Catches writes or flushes that the simulator's trace would miss.
TEST_F(ServicesTest, ObserverHearsEverySetAndFlush) {
    struct Recorder : SettingsObserver {
        void valueSet(const std::string& key, int value) override { seen.push_back(key + "=" + std::to_string(value)); }
        void flushed() override { seen.push_back("flush"); }
        std::vector<std::string> seen;
    } recorder;
    Settings::setObserver(&recorder);
    Settings::getInstance()->setIntegerForKey("HintScore", 8);
    Settings::getInstance()->setIntegerForKey("HintScore", 8);
    Settings::getInstance()->flush();
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"HintScore=8", "HintScore=8", "flush"}));
}

}  // namespace

namespace {

// Rules of the shapes the game uses: an open level, a stock, a date with a streak that goes
// with it, and a key with no rule.
SettingsMergeRule testRule(const std::string& key) {
    if (key == "Level" || key == "Last") return {SettingsMergeKind::Highest, ""};
    if (key == "Stock") return {SettingsMergeKind::Tally, ""};
    if (key == "Streak") return {SettingsMergeKind::Follows, "Last"};
    return {};
}

struct MergeCase {
    const char* name;
    Values before;  // in the file when this writer starts
    Values read;    // what the game reads, with its defaults
    Values theirs;  // what another writer saved meanwhile
    Values sets;    // what this writer then sets
    Values after;   // in the file after this writer's saves
};

const MergeCase kMergeCases[] = {
    {"a level opened elsewhere stays open", {{"Level", 3}}, {{"Level", 1}}, {{"Level", 4}}, {{"Level", 3}},
     {{"Level", 4}}},
    {"a level opened here goes up", {{"Level", 3}}, {{"Level", 1}}, {{"Level", 4}}, {{"Level", 6}}, {{"Level", 6}}},
    {"hints won in both count twice", {}, {{"Stock", 6}}, {{"Stock", 8}}, {{"Stock", 8}}, {{"Stock", 10}}},
    {"a hint spent here and hints won there", {{"Stock", 6}}, {{"Stock", 0}}, {{"Stock", 8}}, {{"Stock", 5}},
     {{"Stock", 7}}},
    {"a key only the other wrote is kept", {}, {}, {{"Stars_3", 3}}, {{"Stars_2", 2}}, {{"Stars_2", 2}, {"Stars_3", 3}}},
    {"a key left alone takes the other's value", {{"Name", 1}}, {}, {{"Name", 2}}, {{"Level", 2}},
     {{"Level", 2}, {"Name", 2}}},
    {"a key set here takes this writer's value", {{"Name", 1}}, {}, {{"Name", 2}}, {{"Name", 5}}, {{"Name", 5}}},
    {"a streak goes with the later date", {}, {}, {{"Last", 20270102}, {"Streak", 1}},
     {{"Last", 20270101}, {"Streak", 5}}, {{"Last", 20270102}, {"Streak", 1}}},
    {"a later date here takes its streak", {}, {}, {{"Last", 20270101}, {"Streak", 5}},
     {{"Last", 20270102}, {"Streak", 1}}, {{"Last", 20270102}, {"Streak", 1}}},
};

}  // namespace

// Catches a save that writes back this writer's old snapshot over another window's progress:
// each case starts from a file, lets another writer save, then sets values here.
TEST_F(SettingsTest, SavesMergeWithWhatAnotherWriterStoredByEachKeysRule) {
    Settings::setMergeRules(testRule);
    for (const MergeCase& c : kMergeCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(createFileSettingsBackend(file())->save(c.before));
        Settings::setBackend(createFileSettingsBackend(file()));
        for (const auto& [key, fallback] : c.read) Settings::getInstance()->getIntegerForKey(key, fallback);
        Values theirs = c.before;
        for (const auto& [key, value] : c.theirs) theirs[key] = value;
        ASSERT_TRUE(createFileSettingsBackend(file())->save(theirs));
        for (const auto& [key, value] : c.sets) Settings::getInstance()->setIntegerForKey(key, value);
        Values expected = theirs;
        for (const auto& [key, value] : c.after) expected[key] = value;
        EXPECT_EQ(stored(), expected);
    }
    Settings::setMergeRules(nullptr);
}

// Catches a tab that hears another's save but then counts its own hints from the wrong place,
// or loses a change it could not save: what another writer stored shows at once, and a stock
// changed here afterwards moves from what the game had read.
TEST_F(SettingsTest, AReloadShowsTheOtherWritersValuesAndKeepsChangesMadeHere) {
    Settings::setMergeRules(testRule);
    ASSERT_TRUE(createFileSettingsBackend(file())->save({{"Level", 3}}));
    Settings::setBackend(createFileSettingsBackend(file()));
    Settings* settings = Settings::getInstance();
    EXPECT_EQ(settings->getIntegerForKey("Stock", 6), 6);
    ASSERT_TRUE(createFileSettingsBackend(file())->save({{"Level", 4}, {"Stock", 8}}));
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("Level", 1), 4);
    settings->setIntegerForKey("Stock", 5);  // a hint spent here: 6 was what play had read
    settings->reload();
    EXPECT_EQ(settings->getIntegerForKey("Stock", 0), 7);
    EXPECT_EQ(stored(), (Values{{"Level", 4}, {"Stock", 7}}));
    Settings::setMergeRules(nullptr);
}
