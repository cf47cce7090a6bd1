// Wrong touches: the hearts break in order, and the third loses the level.
#include "tests/level/LevelPlayer.h"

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
    EXPECT_EQ(player.overlays(), std::vector<std::string>{"LevelFailed"});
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
    player.frames(58);
    EXPECT_TRUE(player.overlays().empty());
    player.frames(1);
    EXPECT_EQ(player.overlays(), std::vector<std::string>{"LevelFailed"});
}

// Catches the miss trail staying in the layer once it reached its heart.
TEST(LevelLives, MissTrailLeavesTheLayerOnArrival) {
    LevelPlayer player(2);
    player.openPlay();
    player.tap(player.emptySpot());
    EXPECT_EQ(player.countNodes("Move_Particlered.plist"), 1);
    player.wait(1.2);
    EXPECT_EQ(player.countNodes("Move_Particlered.plist"), 0);
    EXPECT_EQ(player.timesPlayed("level-fail.mp3"), 1);
}
