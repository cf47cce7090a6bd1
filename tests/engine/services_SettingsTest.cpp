// The settings store: values survive a crash at any point of a save, damaged files read as no
// keys and are repaired by the next save, and failed saves keep the values in memory.
#include <cinttypes>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "services_Fixture.h"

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

// Catches a damaged file read as garbage values (or a crash) instead of no keys, and a store
// that is not repaired by the next save.
TEST_F(SettingsTest, DamagedFilesReadAsNoKeysAndTheNextSaveRepairsThem) {
    const Values values = {{"LevelnumberString", 12}, {"HintScore", 9}};
    ASSERT_TRUE(createFileSettingsBackend(file())->save(values));
    std::string good;
    {
        std::ifstream in(file(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> damaged = {"", "LevelnumberString=12\nHintScore=9\n", "\x00\xFF garbage"};
    for (std::size_t cut = 1; cut < good.size(); ++cut) damaged.push_back(good.substr(0, cut));
    std::string flipped = good;
    flipped[flipped.find("12")] = '9';
    damaged.push_back(flipped);
    for (const std::string& text : damaged) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
        EXPECT_TRUE(stored().empty());
    }
    Settings::setBackend(createFileSettingsBackend(file()));
    Settings* settings = Settings::getInstance();
    EXPECT_EQ(settings->getIntegerForKey("HintScore", 6), 6);
    settings->setIntegerForKey("HintScore", 5);
    EXPECT_EQ(stored(), (Values{{"HintScore", 5}}));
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
    EXPECT_EQ(logCount("Settings"), 2u);
    EXPECT_FALSE(std::filesystem::exists(path("no")));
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
