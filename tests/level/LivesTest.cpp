// Wrong touches: the hearts break in order, and the third loses the level.
#include <gtest/gtest.h>

#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/Nodes.h"
#include "tests/support/Trace.h"

// Catches hearts breaking out of order, a life lost per touch more than once, or a loss that
// is not decided at the third wrong touch.
TEST(LevelLives, ThreeWrongTouchesBreakTheHeartsAndLoseTheLevel) {
    LevelPlayer player(2);
    player.openPlay();
    const engine::Vec2 spot = player.emptySpot();
    const SimpleLevel& layer = player.play();
    for (int h = 1; h <= 3; ++h) {
        const engine::Vec2 left = layer.Life_Heart_Left_Part[h]->getPosition();
        player.tap(spot);
        EXPECT_EQ(healthmanage, 3 - h);
        EXPECT_EQ(healthvalue, h);
        EXPECT_TRUE(layer.Cancel_Button->isVisible());
        EXPECT_EQ(layer.Cancel_Button->getPosition(), spot);
        player.wait(2.1);
        EXPECT_FALSE(layer.Life_Heart_Front_Part[h]->isVisible()) << h;
        EXPECT_TRUE(layer.Life_Heart_Back_Part[h]->isVisible()) << h;
        EXPECT_EQ(layer.Life_Heart_Left_Part[h]->getRotation(), -90.0f) << h;
        EXPECT_EQ(layer.Life_Heart_Right_Part[h]->getRotation(), 90.0f) << h;
        EXPECT_EQ(layer.Life_Heart_Left_Part[h]->getPosition(), engine::Vec2(left.x, left.y - 200)) << h;
        EXPECT_FALSE(layer.Cancel_Button->isVisible());
        if (h < 3) {
            EXPECT_TRUE(layer.Life_Heart_Front_Part[h + 1]->isVisible());
            EXPECT_EQ(levelscenevar, 0);
        }
    }
    EXPECT_EQ(levelscenevar, 1);
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelFailed"});
    // A decided level ignores further touches on the picture.
    player.tap(spot);
    EXPECT_EQ(healthmanage, 0);
    EXPECT_EQ(healthvalue, 3);
}

// Catches the loss overlay coming at the wrong time: 1.0 s after the third wrong touch, to the frame.
TEST(LevelLives, LossOverlayComesOneSecondAfterTheThirdWrongTouch) {
    LevelPlayer player(2);
    player.openPlay();
    const engine::Vec2 spot = player.emptySpot();
    player.tap(spot);
    player.tap(spot);
    player.tap(spot);
    EXPECT_EQ(levelscenevar, 1);
    player.frames(59);
    EXPECT_TRUE(overlaysShown(player.session()).empty());
    player.frames(1);
    EXPECT_EQ(overlaysShown(player.session()), std::vector<std::string>{"LevelFailed"});
}

// Catches the miss trail staying in the layer once it reached its heart.
TEST(LevelLives, MissTrailLeavesTheLayerOnArrival) {
    LevelPlayer player(2);
    player.openPlay();
    player.tap(player.emptySpot());
    EXPECT_EQ(countNodes(player.session(), "Move_Particlered.plist"), 1);
    player.wait(1.2);
    EXPECT_EQ(countNodes(player.session(), "Move_Particlered.plist"), 0);
    EXPECT_EQ(timesPlayed(player.session(), "level-fail.mp3"), 1);
}

// Catches the heart break running at the wrong times: front gone at 1.0 s, halves turned at
// 1.5 s and fallen at 2.0 s, the fail sound at 1.2 s.
TEST(LevelLives, HeartBreaksOnTheVirtualClock) {
    LevelPlayer player(2);
    player.openPlay();
    const SimpleLevel& layer = player.play();
    const engine::Vec2 right = layer.Life_Heart_Right_Part[1]->getPosition();
    player.tap(player.emptySpot());  // the miss is judged at the touch's end, one frame after it began
    player.frames(59);
    EXPECT_TRUE(layer.Life_Heart_Front_Part[1]->isVisible());
    player.frames(1);
    EXPECT_FALSE(layer.Life_Heart_Front_Part[1]->isVisible());
    EXPECT_NEAR(layer.Life_Heart_Right_Part[1]->getRotation(), 0.0f, 0.01f);
    player.frames(12);
    EXPECT_EQ(timesPlayed(player.session(), "level-fail.mp3"), 1);
    player.frames(18);
    EXPECT_EQ(layer.Life_Heart_Right_Part[1]->getRotation(), 90.0f);
    EXPECT_NEAR(layer.Life_Heart_Right_Part[1]->getPositionX(), right.x + 40, 0.01f);
    EXPECT_NEAR(layer.Life_Heart_Right_Part[1]->getPositionY(), right.y, 0.01f);
    player.frames(30);
    EXPECT_EQ(layer.Life_Heart_Right_Part[1]->getPosition(), engine::Vec2(right.x, right.y - 200));
}
