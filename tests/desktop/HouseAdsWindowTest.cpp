// The house ads in a window, where they take the touches that land on them: none of them may
// lie over a button of the game.
#include <gtest/gtest.h>

#include "house/HouseAdArt.h"
#include "inspect/SimDump.h"
#include "tools/desktop/DesktopSession.h"

namespace {

std::string sceneShown() {
    const engine::Node* content = contentLayerOf(shownScene());
    return content ? content->getName() : "";
}

}  // namespace

// Catches an icon ad over chapter 3's last box: the tap opened the more-games page instead of
// level 50.
TEST(HouseAdsWindow, WithAdsTheLastBoxOfChapterThreeStartsItsLevel) {
    DesktopOptions chosen;
    chosen.game.frame = engine::Size(768.0f, 1024.0f);
    chosen.game.startClass = "Chaptel1LevelScene";
    chosen.game.sets = {{"chapterManage", "3"}, {"locknumber", "51"}};
    chosen.ads = true;
    DesktopSession session(chosen);
    ASSERT_TRUE(session.start(nullptr));
    session.wait(1.0);
    ASSERT_TRUE(session.tapNode("levelBoxes[50]"));
    session.wait(0.2);
    EXPECT_EQ(sceneShown(), "SimpleLevel");
}

// Catches the level's clock running under the more-games page (0:54 to 0:43 in 10 s): the page
// opened from the banner holds the level as it is until it closes, then play goes on.
TEST(HouseAdsWindow, TheMoreGamesPageOverALevelHoldsItsClockUntilItCloses) {
    DesktopOptions chosen;
    chosen.game.frame = engine::Size(768.0f, 1024.0f);
    chosen.game.startClass = "SimpleLevel";
    chosen.ads = true;
    chosen.lockstep = true;
    DesktopSession session(chosen);
    ASSERT_TRUE(session.start(nullptr));
    session.wait(2.0);
    const auto clock = [] {
        const nlohmann::ordered_json level = dumpShownScene()["level"];
        return level["minute"].get<int>() * 60 + level["second"].get<int>();
    };
    const int before = clock();
    session.tap(384.0f, 1024.0f - house::kBannerStripHeight / 2.0f);  // the banner opens the page
    session.wait(10.0);
    EXPECT_EQ(clock(), before) << "the clock ran under the page";
    session.back();  // closes the page
    session.wait(3.0);
    EXPECT_LT(clock(), before - 1) << "the clock did not go on once the page closed";
    EXPECT_EQ(sceneShown(), "SimpleLevel");
}
