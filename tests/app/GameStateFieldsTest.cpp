// The game state by name: start values, and what --set accepts and refuses.
#include "state/GameStateFields.h"

#include <gtest/gtest.h>

#include "engine/Settings.h"
#include "state/GameState.h"

namespace {

class GameStateFieldsTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { resetGameState(); }
};

}  // namespace

// Catches a wrong start value (as the program starts, and after a reset), a variable missing
// from the registry, or a reset that misses one. It reads the values before anything resets
// them: each test runs in a process of its own, and every test of this program resets what it
// changed.
TEST(GameStateStart, EveryVariableStartsAtItsStartValue) {
    const std::vector<std::pair<std::string, GameStateValue>> start = {
        {"levelbgnumber", 1},      {"locknumber", 1},   {"chapterManage", 0},
        {"hintCurrentValue", 6},   {"hintactive", 0},   {"levelscenevar", 0},
        {"findobject", 0},         {"totolobect", 0},   {"healthmanage", 3},
        {"healthvalue", 0},        {"starmanage", 0},   {"open_check", 0},
        {"HintUseeD", false},      {"LockUseeD", false}, {"ResolutionSize", engine::Size()},
        {"Device_Resosultion_Height", 0.0f},
    };
    std::vector<std::string> names;
    for (const auto& [name, value] : start) {
        names.push_back(name);
    }
    EXPECT_EQ(gameStateNames(), names);
    for (const auto& [name, value] : start) {
        EXPECT_EQ(readGameState(name), value) << name << " as the program starts";
    }

    for (const auto& [name, value] : start) {
        ASSERT_TRUE(writeGameState(name, name == "ResolutionSize" ? "3x4" : name.ends_with("UseeD") ? "true" : "9"));
    }
    resetGameState();
    for (const auto& [name, value] : start) {
        EXPECT_EQ(readGameState(name), value) << name << " after a reset";
    }
}

// Catches values that land in the wrong variable or with the wrong kind.
TEST_F(GameStateFieldsTest, WrittenValuesAreReadBack) {
    const std::pair<const char*, const char*> writes[] = {
        {"levelbgnumber", "12"}, {"healthmanage", "-2"}, {"open_check", "+1"},
        {"Device_Resosultion_Height", "1920.5"}, {"ResolutionSize", "1080x1920"}, {"LockUseeD", "true"},
    };
    for (const auto& [name, text] : writes) {
        ASSERT_TRUE(writeGameState(name, text)) << name;
    }
    EXPECT_EQ(levelbgnumber, 12);
    EXPECT_EQ(healthmanage, -2);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(Device_Resosultion_Height, 1920.5f);
    EXPECT_EQ(ResolutionSize, engine::Size(1080, 1920));
    EXPECT_EQ(LockUseeD, engine::Settings::getInstance());
    EXPECT_EQ(HintUseeD, nullptr);
    EXPECT_TRUE(writeGameState("LockUseeD", "false"));
    EXPECT_EQ(LockUseeD, nullptr);
}

// Catches a setter that accepts junk (or half of it) or changes the variable on failure.
TEST_F(GameStateFieldsTest, BadNamesAndValuesAreRefusedWithoutChange) {
    const std::pair<const char*, const char*> refused[] = {
        {"nosuchvariable", "1"},
        {"levelbgnumber", ""},     {"levelbgnumber", "12x"},  {"levelbgnumber", "2147483648"},
        {"levelbgnumber", " 12"},  {"levelbgnumber", "1.5"},  {"levelbgnumber", "true"},
        {"levelbgnumber", "+-5"},  {"levelbgnumber", "+"},
        {"Device_Resosultion_Height", "nan"}, {"Device_Resosultion_Height", "inf"},
        {"Device_Resosultion_Height", "1e999"}, {"Device_Resosultion_Height", "12cm"},
        {"HintUseeD", "1"},        {"HintUseeD", "TRUE"},
        {"ResolutionSize", "1080"}, {"ResolutionSize", "1080x"}, {"ResolutionSize", "axb"},
    };
    for (const auto& [name, text] : refused) {
        std::string error;
        EXPECT_FALSE(writeGameState(name, text, &error)) << name << "=" << text;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(levelbgnumber, 1);
    EXPECT_EQ(Device_Resosultion_Height, 0.0f);
    EXPECT_EQ(HintUseeD, nullptr);
    EXPECT_EQ(ResolutionSize, engine::Size());
}
