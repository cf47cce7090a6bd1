// Touch as people touch: a quick double tap is one tap, and a finger resting outside the
// picture and every button (a thumb on a bar) leaves another finger's taps to the game.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "state/GameState.h"
#include "tests/support/LevelPlayer.h"

namespace {

constexpr int kLevel = 1;
constexpr int kThumb = 5;

// A point on the bottom bar, on neither the picture nor a button.
engine::Vec2 onTheBottomBar(const SimpleLevel& layer) {
    const engine::Vec2 point(384.0f, 12.0f);
    EXPECT_FALSE(layer.levelbg->getBoundingBox().containsPoint(point));
    EXPECT_FALSE(layer.Pause_Icon->getBoundingBox().containsPoint(point));
    EXPECT_FALSE(layer.Hint_Bulb->getBoundingBox().containsPoint(point));
    return point;
}

}  // namespace

// Catches a double tap heard as two taps: on a difference it found it, then cost a life on the
// marker just shown; on nothing it cost two lives.
TEST(LevelTouches, AQuickDoubleTapIsOneTap) {
    struct Case {
        const char* name;
        bool onDifference;
        int found;
        int lives;
    };
    for (const Case& c : {Case{"on a difference", true, 1, 3}, Case{"on nothing", false, 0, 2}}) {
        LevelPlayer player(kLevel);
        player.openPlay();
        const engine::Vec2 point = c.onDifference ? player.play().Mark_Icon_Up[1]->getPosition() : player.emptySpot();
        player.session().tap(point.x, point.y);
        player.wait(0.15);
        player.session().tap(point.x + 3.0f, point.y - 2.0f);
        player.wait(0.5);
        EXPECT_EQ(findobject, c.found) << c.name;
        EXPECT_EQ(healthmanage, c.lives) << c.name;
    }
}

// Catches a resting thumb that swallows every tap of another finger: with it down on the
// bottom bar a find, a miss, the pause button and the exit pop-up's No still work.
TEST(LevelTouches, AThumbRestingOnABarLeavesTheOtherFingersTapsToTheGame) {
    LevelPlayer player(kLevel);
    player.openPlay();
    SimSession& session = player.session();
    const engine::Vec2 rest = onTheBottomBar(player.play());
    session.down(rest.x, rest.y, kThumb);
    player.wait(0.5);

    player.find(1);
    EXPECT_TRUE(player.isFound(1));
    player.wait(0.5);
    player.tap(player.emptySpot());
    EXPECT_EQ(healthmanage, 2);

    player.wait(0.5);
    player.tapNode("Pause_Icon");
    EXPECT_TRUE(player.play().pauselayer->isVisible());
    player.tapNode("Retry_Button");
    EXPECT_FALSE(player.play().pauselayer->isVisible());

    player.wait(0.5);
    player.back();
    EXPECT_EQ(open_check, 1);
    player.wait(1.0);
    player.tapNode("noButton");
    player.wait(0.5);
    EXPECT_EQ(open_check, 0);
    session.up(rest.x, rest.y, kThumb);
    EXPECT_EQ(findobject, 1);
    EXPECT_EQ(healthmanage, 2);
}
