// Where the interface pictures put what the player sees and touches, at the points the screens
// place them: inside panels, centred on the screen, clear of its edges, and large enough for a
// finger on a phone.
#include <gtest/gtest.h>

#include <algorithm>

#include "AssetFiles.h"

using assettest::Image;
using assettest::loadPicture;

namespace {

// The columns and rows of a picture holding any visible pixel, from its top left.
struct Drawn {
    int left, right, top, bottom;  // inclusive
};

Drawn drawnPart(const Image& image) {
    Drawn d{image.width, -1, image.height, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y)[3] > 128) {
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
    return d;
}

// A phone's page in portrait: 412 CSS pixels across show the 768 design points.
constexpr double kPhoneCssPerPoint = 412.0 / 768.0;

}  // namespace

// Catches a grid whose boxes sit off the screen's centre or on its bottom edge: the points
// put five columns 130 apart from x 130 and chapter 3's last row at y 70.
TEST(InterfacePlacement, LevelBoxesAreCentredAndClearOfTheBottom) {
    for (const char* name : {"Chapter_Box_01.png", "Chapter_Box_50.png", "Transperant_Box.png"}) {
        const Image box = loadPicture(name);
        ASSERT_GT(box.width, 0) << name;
        const Drawn d = drawnPart(box);
        const double left = 130 - box.width / 2.0 + d.left, right = 650 - box.width / 2.0 + d.right + 1;
        EXPECT_NEAR((left + right) / 2, 384.0, 1.5) << name << ": the grid's centre";
        const double bottom = 70 - box.height / 2.0 + (box.height - 1 - d.bottom);
        EXPECT_GE(bottom, 16.0) << name << ": the last row's bottom above the screen's edge";
    }
    const Drawn open = drawnPart(loadPicture("Chapter_Box_31.png"));
    const Drawn locked = drawnPart(loadPicture("Transperant_Box.png"));
    EXPECT_NEAR(open.left, locked.left, 3);
    EXPECT_NEAR(open.right, locked.right, 3);
    EXPECT_NEAR(open.top, locked.top, 3);
    EXPECT_LE(locked.bottom, open.bottom + 3) << "the padlock's cover stays on its box";
}

// Catches stars that do not line up with the boxes they are laid over (same point, same scale).
TEST(InterfacePlacement, EarnedStarsAreTheBoxesSizeAndInsideTheirBody) {
    const Image box = loadPicture("Chapter_Box_31.png");
    const Drawn body = drawnPart(box);
    for (const char* name : {"Box_Stars_01.png", "Box_Stars_02.png", "Box_Stars_03.png"}) {
        const Image stars = loadPicture(name);
        EXPECT_EQ(stars.width, box.width) << name;
        EXPECT_EQ(stars.height, box.height) << name;
        const Drawn d = drawnPart(stars);
        EXPECT_GT(d.left, body.left) << name;
        EXPECT_LT(d.right, body.right) << name;
        EXPECT_GT(d.top, body.top) << name;
        EXPECT_LT(d.bottom, body.bottom) << name;
    }
}

// Catches the exit pop-up's buttons standing on the panel's bottom border: with the panel at
// (383, 233) and the buttons' centres 80 above the bottom, the panel must reach a border's width
// (14 points) below every button picture.
TEST(InterfacePlacement, ExitPopUpPanelReachesBelowItsButtons) {
    const Image panel = loadPicture("Exit_Pop_Up.png");
    ASSERT_GT(panel.width, 0);
    const double panelTop = 233 + panel.height / 2.0;  // design y of the picture's top row
    for (const auto& [name, x] : {std::pair{"Yes_Button.png", 132.0}, std::pair{"More_Games_Button.png", 387.0},
                                  std::pair{"No_Button.png", 636.0}}) {
        const Image button = loadPicture(name);
        const double reach = 80 - button.height / 2.0 - 14;
        const int row = int(panelTop - reach), column = int(x - 383 + panel.width / 2.0);
        ASSERT_TRUE(row >= 0 && row < panel.height) << name;
        EXPECT_EQ(panel.at(column, row)[3], 255) << name << ": the panel under it";
        for (int side : {-1, 1}) {
            const int edge = int(x - 383 + panel.width / 2.0 + side * (button.width / 2.0 + 8));
            EXPECT_EQ(panel.at(edge, row)[3], 255) << name << ": beside it";
        }
    }
}

// Catches a pause button or hint bulb smaller than a fingertip on a phone's page: 44 CSS
// pixels across at 412 CSS pixels for the 768 design points. Their pictures are their touch
// areas.
TEST(InterfacePlacement, PlayButtonsAreAFingertipWideOnAPhone) {
    for (const char* name : {"Pause_Icon.png", "Pause_Button.png", "Hint_Bulb.png"}) {
        const Image image = loadPicture(name);
        EXPECT_GE(image.width * kPhoneCssPerPoint, 44.0) << name;
        EXPECT_GE(image.height * 915.0 / 1024.0, 44.0) << name;
    }
}
