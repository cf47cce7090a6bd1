// The house ads in a window, where they take the touches that land on them: none of them may
// lie over a button of the game.
#include <gtest/gtest.h>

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
