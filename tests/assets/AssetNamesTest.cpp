// Every asset the game asks for is generated, under the exact name the game formats, and
// the pictures have the sizes the screens are laid out for.
#include "AssetFiles.h"
#include "AssetList.h"
#include "LevelArt.h"
#include "house/HouseAdArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <sstream>

using namespace assettest;

namespace {

// The quoted file names in a source text: a name of letters, digits, '_' and '-' with an
// asset extension.
std::vector<std::string> quotedAssetNames(const std::string& s) {
    std::vector<std::string> names;
    for (std::size_t open = s.find('"'); open != std::string::npos;) {
        const std::size_t close = s.find('"', open + 1);
        if (close == std::string::npos) break;
        const std::string word = s.substr(open + 1, close - open - 1);
        const std::size_t dot = word.rfind('.');
        const bool plain = dot != std::string::npos && dot > 0 &&
                           std::all_of(word.begin(), word.begin() + std::ptrdiff_t(dot),
                                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
        const std::string ext = dot == std::string::npos ? "" : word.substr(dot);
        if (plain && (ext == ".png" || ext == ".mp3" || ext == ".plist" || ext == ".ttf")) {
            names.push_back(word);
            open = s.find('"', close + 1);
        } else {
            open = close;  // the closing quote may open the next string
        }
    }
    return names;
}

bool listed(const std::string& name) {
    const auto& all = assetlist::all();
    return std::any_of(all.begin(), all.end(), [&](const auto& a) { return a.name == name; });
}

}  // namespace

// A listed asset the generator failed to write, or wrote as a broken picture.
TEST(AssetNames, EveryListedAssetIsWritten) {
    for (const auto& asset : assetlist::all()) {
        ASSERT_TRUE(assetExists(asset.name)) << asset.name;
        if (asset.kind == assetlist::Kind::Picture) {
            const Image image = loadPicture(asset.name);
            EXPECT_GT(image.width, 0) << asset.name << " does not decode";
        }
    }
}

// The numbered families, spelled as the game's printf patterns spell them at their edges:
// a zero before the number of every chapter 1 box and hint count, none before the level
// pictures from 10 on.
TEST(AssetNames, NumberedFamiliesUseTheGamesPatterns) {
    const char* names[] = {
        "Level_01.png", "Level_09.png", "Level_10.png", "Level_50.png",
        "Chapter_Box_01.png", "Chapter_Box_09.png", "Chapter_Box_010.png", "Chapter_Box_015.png",
        "Chapter_Box_16.png", "Chapter_Box_50.png", "Hint_Numeric_00.png", "Hint_Numeric_09.png",
        "Hint_Numeric_011.png", "Hint_Numeric_020.png", "Numeric_Sequence_0.png", "Numeric_Sequence_7.png",
        "Difference_Round_01.png", "Difference_Round_07.png", "020.png", "010.png", "09.png", "01.png",
        "Mark_Icon_01.png", "Mark_Icon_05.png", "Red_Mark_Icon_01.png", "Red_Mark_Icon_05.png",
        "Chapter_01.png", "Chapter_03.png", "Loading_03.png", "Star_03.png",
    };
    for (const char* name : names) {
        EXPECT_TRUE(listed(name)) << name;
        EXPECT_TRUE(assetExists(name)) << name;
    }
}

// A file name written in the game's code that no asset answers (a typo on either side). A
// missing folder fails: the check would otherwise pass by reading nothing.
TEST(AssetNames, EveryNameInTheGameCodeIsGenerated) {
    int seen = 0;
    for (const char* folder : {"app", "level", "screens", "state"}) {
        const std::filesystem::path dir = std::filesystem::path(QUILMORE_SOURCE_DIR) / folder;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const std::string& name : quotedAssetNames(text.str())) {
                ++seen;
                EXPECT_TRUE(assetExists(name)) << name << " named in " << entry.path();
            }
        }
    }
    EXPECT_GT(seen, 100) << "the game's code names far more assets than were found";
}

// Pictures the screens place side by side or over each other: each must fit its slot, or
// buttons overlap, markers miss their differences and touches land on the wrong thing.
TEST(AssetNames, PicturesFitTheirPlaces) {
    struct Case {
        const char* name;
        int minWidth, minHeight, maxWidth, maxHeight;
    };
    const int m = levelart::kMarkerSize;
    const Case cases[] = {
        {"Mark_Icon_05.png", m, m, m, m},           // the hit area the layout table assumes
        {"Red_Mark_Icon_05.png", m, m, m, m},
        {"Transparent_Bg.png", 768, 1024, 4000, 4000},  // dims the whole window
        {"Night_Mode_Find_Background.png", levelart::kShadeWidth, levelart::kShadeHeight, 4000, 4000},
        {"Night_Mode_Find_Backgroundfull.png", 768, 1024, 4000, 4000},
        {"Chapter_01.png", 300, 100, 640, 196},     // cards 200 apart
        {"Chapter_Box_01.png", 80, 80, 128, 156},   // boxes 130 x 160 apart
        {"Transperant_Box.png", 80, 80, 128, 156},
        {"Empty_Icon.png", 30, 30, 64, 64},         // slots 65 apart
        {"Right_Icon.png", 30, 30, 64, 64},
        {"020.png", 30, 30, 64, 64},
        {"Life_Heart_Back_Part.png", 30, 30, 78, 78},  // hearts 80 apart
        {"Yes_Button.png", 100, 50, 230, 140},      // three buttons in a row on the exit pop-up
        {"More_Games_Button.png", 100, 50, 240, 140},
        {"Retry_Button.png", 120, 50, 250, 140},    // two buttons side by side on the panels
        {"Level_Screen_Button.png", 120, 50, 222, 140},
        {"Panel_Up_Side.png", 768, 40, 768, 200},
        {"Panel_Down_Side.png", 768, 40, 768, 200},
    };
    for (const Case& c : cases) {
        const Image image = loadPicture(c.name);
        EXPECT_GE(image.width, c.minWidth) << c.name;
        EXPECT_GE(image.height, c.minHeight) << c.name;
        EXPECT_LE(image.width, c.maxWidth) << c.name;
        EXPECT_LE(image.height, c.maxHeight) << c.name;
    }
}

// The platforms place the house ads by these sizes and hit-test the more-games page's close
// button at its place in the picture; the web app's icons must have the sizes they are named by.
TEST(AssetNames, HouseAdsAndWebIconsHaveTheSizesTheyArePlacedBy) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {house::kBannerPicture, house::kBannerWidth, house::kBannerHeight},
        {house::kRectanglePicture, house::kRectangleWidth, house::kRectangleHeight},
        {house::kIconPicture, house::kIconSize, house::kIconSize},
        {house::kMoreGamesPicture, house::kMoreGamesWidth, house::kMoreGamesHeight},
        {house::kWebIcon192, 192, 192},
        {house::kWebIcon512, 512, 512},
    };
    for (const Case& c : cases) {
        const Image image = loadPicture(c.name);
        EXPECT_EQ(image.width, c.width) << c.name;
        EXPECT_EQ(image.height, c.height) << c.name;
    }
    const Image page = loadPicture(house::kMoreGamesPicture);
    ASSERT_EQ(page.width, house::kMoreGamesWidth);
    const unsigned char* button = page.at(house::kCloseX, house::kCloseY + house::kCloseRadius * 3 / 4);
    EXPECT_GT(button[0], 150) << "the close button is red where the platforms look for it";
    EXPECT_LT(button[1], 120);
    const unsigned char* beside = page.at(house::kCloseX - house::kCloseRadius * 2, house::kCloseY);
    EXPECT_FALSE(beside[0] > 150 && beside[1] < 120) << "and only there";
}

namespace {
// The rows of a picture that draw anything, as distances from its top: first and one past last.
std::pair<int, int> drawnRows(const Image& image) {
    int first = image.height, last = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y)[3] == 0) continue;
            first = std::min(first, y);
            last = y + 1;
            break;
        }
    }
    return {first, last};
}
}  // namespace

// A touch on the pause button or the hint bulb (their whole boxes) must not land inside the
// level picture, where a touch that finds nothing costs a life, and the bars must not draw
// over it.
TEST(AssetNames, LevelPictureKeepsClearOfTheBarsAndButtons) {
    struct Placed {
        const char* name;
        double x, y;
        bool drawnPartOnly;
    };
    const Placed clear[] = {{"Pause_Icon.png", 717.598999, 978.929321, false},
                            {"Pause_Button.png", 717.598999, 978.929321, false},
                            {"Hint_Bulb.png", 712.79895, 52.281921, false},
                            {"Panel_Up_Side.png", 384, 982, true},
                            {"Panel_Down_Side.png", 384, 50, true}};
    for (int level : {1, 9, 10, 50}) {
        const Image pic = loadPicture(assetlist::levelPictureName(level));
        ASSERT_EQ(pic.width, levelart::kPictureWidth);
        ASSERT_EQ(pic.height, levelart::kPictureHeight);
        const double bottom = 512 - pic.height / 2.0, top = 512 + pic.height / 2.0;
        EXPECT_LE(top, levelart::kUpperTop + 8) << "only as high as the two copies";
        for (const Placed& p : clear) {
            const Image img = loadPicture(p.name);
            const auto [firstRow, endRow] = p.drawnPartOnly ? drawnRows(img) : std::pair{0, img.height};
            const double y0 = p.y + img.height / 2.0 - endRow, y1 = p.y + img.height / 2.0 - firstRow;
            EXPECT_TRUE(y0 >= top || y1 <= bottom) << p.name << " overlaps the picture of level " << level;
        }
    }
}

// arial.ttf must be a real TrueType font (Liberation Sans 2, under the SIL Open Font License)
// with its licence beside it.
TEST(AssetNames, GameFontIsLiberationSansWithItsLicence) {
    const std::vector<unsigned char> font = readAsset("arial.ttf");
    ASSERT_GE(font.size(), 4u);
    EXPECT_EQ(std::vector<unsigned char>(font.begin(), font.begin() + 4), (std::vector<unsigned char>{0, 1, 0, 0}));
    const std::string text(font.begin(), font.end());
    std::string utf16;
    for (char c : std::string("Liberation")) utf16 += std::string(1, '\0') + c;
    EXPECT_TRUE(text.find("Liberation") != std::string::npos || text.find(utf16) != std::string::npos);
    const std::vector<unsigned char> licence = readAsset("arial.ttf.LICENSE.txt");
    const std::string licenceText(licence.begin(), licence.end());
    EXPECT_NE(licenceText.find("Liberation"), std::string::npos);
    EXPECT_NE(licenceText.find("SIL Open Font License"), std::string::npos);
}
