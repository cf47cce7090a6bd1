// The list of asset names: the fixed names the screens use and the numbered families
// expanded with the same printf patterns the game code formats.
#include "AssetList.h"

#include <cstdio>

#include "house/HouseAdArt.h"
#include "level/Chapters.h"
#include "level/DailyPictures.h"
#include "level/DailyPoolFiles.h"

namespace assetlist {
namespace {

// Fills a pattern that must hold exactly one int conversion such as %d. The patterns arrive as
// run-time pointers, so a wrong conversion in a table elsewhere is not caught here.
std::string format(const char* pattern, int n) {
    char buffer[64];
    // snprintf never writes past the buffer: a name longer than 63 characters comes back cut
    // short, with no error.
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

}  // namespace

// Does not check n against first and last, so a number outside the family still yields a name, one
// that is not in the list.
std::string nameIn(const Family& family, int n) { return format(family.pattern, n); }

// Both ends are included and the result is never empty: a family whose first equals its last gives
// that one number.
std::vector<int> numbersOf(const Family& family) {
    std::vector<int> numbers;
    const int step = family.first <= family.last ? 1 : -1;
    // The test is != because the walk may go either way. kCountdown runs 20, 19, ... 1 with step
    // -1 and stops on reaching 0, giving 20 numbers.
    for (int n = family.first; n != family.last + step; n += step) numbers.push_back(n);
    return numbers;
}

namespace {

// The order of the statements here is the order all() returns. Nothing removes duplicates, so a
// name added twice is listed twice.
std::vector<Asset> build() {
    std::vector<Asset> list;
    // These helpers append to list by reference; the name is taken by value so that it can be
    // moved into the entry.
    auto picture = [&](std::string name) { list.push_back({std::move(name), Kind::Picture}); };
    auto sound = [&](std::string name) { list.push_back({std::move(name), Kind::Sound}); };
    auto pictures = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) picture(name);
    };
    auto family = [&](const Family& f) {
        for (int n : numbersOf(f)) picture(nameIn(f, n));
    };

    for (int level = 1; level <= kLevelCount; ++level) picture(levelPictureName(level));

    // Fixed pictures, grouped by the screen that first shows them.
    // splash and loading screens
    pictures({
        "Loding_Screen_Portrait_Bg.png", "Loding_Screen_Title.png", "Loding_Screen_Progress_1.png",
        "Loding_Screen_Progress_2.png", "play.png", "loading_more_games_button.png",
        "Loading_Screen_Bg.png", "Title.png", "Frame.png", "load_More_Games_Button.png",
        "Progress_Bar_Down.png", "Progress_Bar_Up.png",
    });
    family(kLoadingDots);
    // menus and the exit pop-up
    pictures({
        "Main_Screen_Bg.png", "mainsceneTitle.png", "Play_Button.png", "Level_Screen_Bg.png",
        "Previous_Button.png",
    });
    // The last card is kChapterCount, so raising that constant also lists a further card picture.
    family(kChapterCards);
    pictures({
        "Down_Button.png", "Lock_Button.png", "Transperant_Box.png", "Exit_Pop_Up.png",
        "Transparent_Bg.png", "Yes_Button.png", "No_Button.png", "More_Games_Button.png",
        // play screen
        "Frame_Up_Part.png", "Frame_Down_Part.png", "Panel_Up_Side.png", "Panel_Down_Side.png",
        "Cancel_Button.png", "Robot_In_Panel.png", "Numeric_Panel.png", "Numeric_Sequence_77.png",
        "Empty_Icon.png", "Right_Icon.png", "rapidrushclose.png", "Mark.png", "Computer_Icon.png",
        "Pause_Button.png", "Pause_Icon.png", "Play_Icon.png", "Life_Heart_Back_Part.png",
        "Life_Heart_Front_Part.png", "Life_Heart_Left_Part.png", "Life_Heart_Right_Part.png",
        "Level_Box.png", "Hint_Bulb.png", "Hint_Bulb_Light.png", "Hint_Numeric_Round.png", "Timer.png",
        "clock-part.png", "Clock_Minutes_Hand.png", "Clock_Hour_Hand.png", "Clock_Round.png",
        "clickincircle.png",
    });
    family(kMarkers);
    family(kRedMarkers);
    pictures({
        // mode panels
        "Night_Mode_Find_Background.png", "Night_Mode_Find_Backgroundfull.png", "Night_Mode_Panel.png",
        "Torch_Use.png", "Light.png", "Computer_Mode_Panel.png", "Robot_In_Circle.png",
        "Rapid_Rush_Mode_Panel.png", "Big_Watch.png", "Hard-Level.png", "Difference.png",
        // pause panel and results
        "pausePanel.png", "Game_Paused.png", "pauseLevel_Screen_Button.png", "Retry_Button.png",
        "Level_Panel.png", "Panel_Up.png", "Complete.png", "Level_Failed.png", "Next_Button.png",
        "Level_Screen_Button.png",
    });
    family(kStars);
    // particle textures
    pictures({
        "particle_soft.png", "particle_star.png",
    });

    for (int level = 1; level <= kLevelCount; ++level) picture(levelBoxName(level));
    family(kBoxStars);
    // The zero in the pattern is literal text, not padding: 5 gives "Hint_Numeric_05.png" and 20
    // gives "Hint_Numeric_020.png".
    family(kHintCounts);
    // Covers 0 to 7 only, which is why "Numeric_Sequence_77.png" stands among the fixed names
    // above.
    family(kFoundCounts);
    family(kRounds);
    family(kCountdown);
    for (const RapidRushObject& object : kRapidRushObjects) picture(object.file);
    // Today's puzzle: its screens' pictures, and each scene's pool of candidate differences
    // with its table.
    pictures({kDailyButtonPicture, kDailyTitlePicture, kDailyPanelPicture, kDailyShareButtonPicture,
              kDailyStripPicture});
    // Each scene adds two entries with the same number, the picture and then its table. The table
    // is pushed directly because the helpers above make only pictures and sounds.
    for (int scene = 1; scene <= kLevelCount; ++scene) {
        picture(dailyPoolPicture(scene));
        list.push_back({dailyPoolTable(scene), Kind::Text});
    }
    // Shown by the platform around the game, not by its screens: the house ads and the web
    // app's icons.
    for (const char* name : {house::kBannerPicture, house::kRectanglePicture, house::kIconPicture,
                             house::kMoreGamesPicture, house::kWebIcon192, house::kWebIcon512})
        picture(name);

    // The same names are the keys of the table in sounds() in Audio.cpp, so a sound added or
    // renamed here needs the same change there.
    const char* sounds[] = {
        "Raze-Vevedor.mp3", "button_sound.mp3", "button_touch.mp3", "panel_come.mp3",
        "pop_up_open.mp3", "close_popup.mp3", "general_click.mp3", "ui_button.mp3",
        "coloring_selected.mp3", "magic_wand_success.mp3", "ho_bonus2.mp3", "ho_bonus3.mp3",
        "ho_bonus4.mp3", "ho_bonus5.mp3", "ho_bonus6.mp3", "ho_clue.mp3", "no.mp3",
        "level-fail.mp3", "NFF-clock-tick.mp3", "light.mp3", "tool_back_to_place.mp3",
        "starthorow.mp3", "win_stage_music.mp3",
    };
    for (const char* name : sounds) sound(name);

    for (const char* name : {"hiddenobjectfindgame.plist", "Move_Particle_star.plist",
                             "Move_Particlered.plist", "doneParticles.plist",
                             "indication_particle.plist", "successSparkle_fullScreen.plist"})
        list.push_back({name, Kind::Particles});

    list.push_back({"arial.ttf", Kind::Font});
    list.push_back({"arial.ttf.LICENSE.txt", Kind::Text});
    return list;
}

}  // namespace

// Pads to two digits by choosing the pattern: 9 gives "Level_09.png" and 10 gives "Level_10.png".
std::string levelPictureName(int level) {
    return format(level <= 9 ? "Level_0%d.png" : "Level_%d.png", level);
}

// The chapter supplies only the pattern; the number put into it is the level passed in, not its
// place within the chapter.
std::string levelBoxName(int level) { return format(chapterOfLevel(level).boxPattern, level); }

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference. build() must not call this function, as re-entering the initialization of a static is
// undefined.
const std::vector<Asset>& all() {
    static const std::vector<Asset> list = build();
    return list;
}

}  // namespace assetlist
