// The play layer as set-up leaves it: game state, pictures by level, hint stock, nodes and order.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

namespace {
int drawIndex(const SimpleLevel& layer, const engine::Node* wanted) {
    int index = 0;
    int found = -1;
    const_cast<SimpleLevel&>(layer).visitInDrawOrder([&](engine::Node& node) {
        if (&node == wanted) {
            found = index;
        }
        ++index;
    });
    return found;
}
}  // namespace

// Catches a set-up that forgets to reset a level's state or shows something too early.
TEST(LevelSetUp, StartsEveryLevelFromTheSameState) {
    LevelPlayer player(17, {{"findobject", "5"}, {"healthmanage", "1"}, {"healthvalue", "2"}, {"levelscenevar", "0"}});
    const SimpleLevel& layer = player.play();
    EXPECT_EQ(healthmanage, 3);
    EXPECT_EQ(healthvalue, 0);
    EXPECT_EQ(findobject, 0);
    EXPECT_EQ(totolobect, 7);
    EXPECT_EQ(levelscenevar, 1);
    EXPECT_EQ(hintactive, 1);
    EXPECT_EQ(HintUseeD, engine::Settings::getInstance());
    for (int i = 1; i <= 7; ++i) {
        EXPECT_FALSE(layer.Mark_Icon_Up[i]->isVisible()) << i;
        EXPECT_FALSE(layer.Mark_Icon_Down[i]->isVisible()) << i;
        EXPECT_TRUE(layer.Empty_Icon[i]->isVisible()) << i;
        EXPECT_FALSE(layer.Right_Icon[i]->isVisible()) << i;
    }
    for (int h = 1; h <= 3; ++h) {
        EXPECT_TRUE(layer.Life_Heart_Front_Part[h]->isVisible()) << h;
    }
    EXPECT_FALSE(layer.pauselayer->isVisible());
    for (const engine::Layer* intro : {layer.computerlayer, layer.rapidlayer, layer.hardlayer}) {
        EXPECT_EQ(intro->getScaleX(), 0.0f) << intro->getName();
    }
    EXPECT_EQ(layer.minutelabel->getString(), "01");
    EXPECT_EQ(layer.colonlabel->getString(), ":");
    EXPECT_EQ(layer.secondlabel->getString(), "30");
    EXPECT_EQ(layer.levellabel->getString(), "17");
    EXPECT_EQ(layer.second, 30);
    EXPECT_EQ(layer.minute, 1);
    EXPECT_EQ(layer.rapidsecond, 20);
}

// Catches a wrong picture name rule at the one- and two-digit boundary.
TEST(LevelSetUp, LoadsThePictureOfTheLevel) {
    for (const auto& [level, picture] : std::vector<std::pair<int, std::string>>{
             {1, "Level_01.png"}, {9, "Level_09.png"}, {10, "Level_10.png"}, {50, "Level_50.png"}}) {
        LevelPlayer player(level);
        EXPECT_EQ(pictureOf(player.play().levelbg), picture) << level;
        EXPECT_GT(player.play().levelbg->getContentSize().width, 0.0f) << picture << " is missing from the assets";
    }
}

// Catches a hint stock read without its default or without bounds (a tampered file naming a
// picture that does not exist).
TEST(LevelSetUp, ShowsTheSavedHintStockKeptInRange) {
    struct Case {
        const char* saved;  // nullptr: nothing saved
        int stock;
        const char* picture;
    };
    for (const Case& c : std::vector<Case>{{nullptr, 6, "Hint_Numeric_06.png"},
                                           {"12", 12, "Hint_Numeric_012.png"},
                                           {"0", 0, "Hint_Numeric_00.png"},
                                           {"99", 20, "Hint_Numeric_020.png"},
                                           {"-4", 0, "Hint_Numeric_00.png"}}) {
        const std::string file = testing::TempDir() + "level_hint_stock.settings";
        std::filesystem::remove(file);
        if (c.saved) {
            // Written through a store of its own, as an earlier run of the game would have.
            engine::Settings::setBackend(engine::createFileSettingsBackend(file));
            engine::Settings::getInstance()->setIntegerForKey("HintScore", std::stoi(c.saved));
        }
        LevelPlayer player(5, {}, file);
        player.frames(1);
        EXPECT_EQ(hintCurrentValue, c.stock) << (c.saved ? c.saved : "none");
        EXPECT_EQ(pictureOf(player.play().Hint_Numeric), c.picture);
        EXPECT_TRUE(player.play().Hint_Numeric->isVisible());
    }
}

// Catches nodes added out of order, so the pause panel, effects or markers draw wrongly.
TEST(LevelSetUp, DrawsInTheOrderOfSetUp) {
    LevelPlayer player(1);
    const SimpleLevel& layer = player.play();
    const std::vector<const engine::Node*> order = {
        layer.levelbg,
        layer.Level_Object_04,
        layer.Night_Mode_Find_Background,
        layer.Frame_Up_Part,
        layer.computerlayer,
        layer.hardlayer,
        layer.Cancel_Button,
        layer.Panel_Up_Side,
        layer.Numeric_Sequence_0,
        layer.Empty_Icon[1],
        layer.Mark[7],
        layer.Pause_Icon,
        layer.Life_Heart_Back_Part[1],
        layer.Life_Heart_Right_Part[3],
        layer.levellabel,
        layer.Hint_Numeric,
        layer.clocklayer,
        layer.secondlabel,
        layer.Mark_Icon_Up[1],
        layer.Mark_Icon_Down[7],
        layer.Torch_Use,
        layer.Difference_Round_02,
        layer.pauselayer,
        layer.Retry_Button,
    };
    for (std::size_t k = 1; k < order.size(); ++k) {
        EXPECT_LT(drawIndex(layer, order[k - 1]), drawIndex(layer, order[k]))
            << order[k - 1]->getName() << " should draw below " << order[k]->getName();
    }
    EXPECT_EQ(layer.pauselayer->getLocalZOrder(), 500);
    EXPECT_EQ(layer.Light->getParent(), layer.Torch_Use);
    EXPECT_EQ(layer.clockprogress->getParent(), layer.clocklayer);
    // Every node of the layer carries a name, so the simulator's dump and tapnode reach it.
    const_cast<SimpleLevel&>(layer).visitInDrawOrder(
        [](engine::Node& node) { EXPECT_FALSE(node.getName().empty()) << "an unnamed node"; });
    EXPECT_EQ(countNodes(player.session(), "Mark_Icon_Up[3]"), 1);
    EXPECT_EQ(countNodes(player.session(), "Life_Heart_Front_Part[2]"), 1);
}

// Catches the table applied to the wrong copy or without the rush offset.
TEST(LevelSetUp, PlacesTheMarkersFromTheTable) {
    for (int level : {1, 12, 35}) {
        LevelPlayer player(level);
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(player.play().Mark_Icon_Up[i]->getPosition(), player.markerPoint(i, Copy::A))
                << level << ":" << i;
            EXPECT_EQ(player.play().Mark_Icon_Down[i]->getPosition(), player.markerPoint(i, Copy::B))
                << level << ":" << i;
        }
    }
}

// Catches a tampered level number indexing past the tables: no picture, no layout, no start.
TEST(LevelSetUp, LevelNumberOutOfRangeBuildsAnInertLayer) {
    for (int level : {0, 51, -3}) {
        LevelPlayer player(level);
        player.wait(5.0);
        const SimpleLevel& layer = player.play();
        EXPECT_EQ(pictureOf(layer.levelbg), "") << level;
        EXPECT_EQ(layer.Mark_Icon_Up[1]->getPosition(), engine::Vec2()) << level;
        EXPECT_EQ(levelscenevar, 1) << level;
        EXPECT_EQ(timesPlayed(player.session(), "NFF-clock-tick.mp3"), 0) << level;
        EXPECT_EQ(layer.computermode + layer.rapidmode, 0) << level;
    }
}

// Catches the ads asked for in the wrong order at set-up, or the banner fitting not repeated.
TEST(LevelSetUp, AsksForTheTopBannerAndFitsUnderIt) {
    LevelPlayer player(1);
    std::vector<std::string> methods;
    for (const auto& event : player.session().events("java")) {
        methods.push_back(event["method"]);
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"bannerHeight", "rectangleBannerHide", "bannerAdTop", "showIconAd"}));
    player.session().clearEvents();
    player.wait(3.0);
    EXPECT_EQ(player.session().events("java").size(), 3u) << "the banner height once a second";
}
