// The list of asset names: the fixed names the screens use and the numbered families
// expanded with the same printf patterns the game code formats.
#include "AssetList.h"

#include <cstdio>

#include "engine/include/engine/platform/HouseAdArt.h"
#include "level/Chapters.h"

namespace assetlist {
namespace {

std::string format(const char* pattern, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

std::vector<Asset> build() {
    std::vector<Asset> list;
    auto picture = [&](std::string name) { list.push_back({std::move(name), Kind::Picture}); };
    auto sound = [&](std::string name) { list.push_back({std::move(name), Kind::Sound}); };

    for (int level = 1; level <= kLevelCount; ++level) picture(levelPictureName(level));

    // Fixed pictures, grouped by the screen that first shows them.
    const char* pictures[] = {
        // splash and loading screens
        "Loding_Screen_Portrait_Bg.png", "Loding_Screen_Title.png", "Loding_Screen_Progress_1.png",
        "Loding_Screen_Progress_2.png", "play.png", "loading_more_games_button.png",
        "Loading_Screen_Bg.png", "Title.png", "Frame.png", "load_More_Games_Button.png",
        "Progress_Bar_Down.png", "Progress_Bar_Up.png", "Loading_01.png", "Loading_02.png",
        "Loading_03.png",
        // menus and the exit pop-up
        "Main_Screen_Bg.png", "mainsceneTitle.png", "Play_Button.png", "Level_Screen_Bg.png",
        "Previous_Button.png", "Chapter_01.png", "Chapter_02.png", "Chapter_03.png",
        "Down_Button.png", "Lock_Button.png", "Transperant_Box.png", "Exit_Pop_Up.png",
        "Transparent_Bg.png", "Yes_Button.png", "No_Button.png", "More_Games_Button.png",
        // play screen
        "Frame_Up_Part.png", "Frame_Down_Part.png", "Panel_Up_Side.png", "Panel_Down_Side.png",
        "Cancel_Button.png", "Robot_In_Panel.png", "Numeric_Panel.png", "Numeric_Sequence_77.png",
        "Empty_Icon.png", "Right_Icon.png", "rapidrushclose.png", "Mark.png", "Computer_Icon.png",
        "Pause_Button.png", "Pause_Icon.png", "Play_Icon.png", "Life_Heart_Back_Part.png",
        "Life_Heart_Front_Part.png", "Life_Heart_Left_Part.png", "Life_Heart_Right_Part.png",
        "Level_Box.png", "Hint_Bulb.png", "Hint_Bulb_Light.png", "Hint_Numeric_Round.png",
        "Timer.png", "clock-part.png", "Clock_Minutes_Hand.png", "Clock_Hour_Hand.png",
        "Clock_Round.png", "clickincircle.png", "Mark_Icon_01.png", "Mark_Icon_02.png",
        "Mark_Icon_03.png", "Mark_Icon_04.png", "Mark_Icon_05.png", "Red_Mark_Icon_01.png",
        "Red_Mark_Icon_02.png", "Red_Mark_Icon_03.png", "Red_Mark_Icon_04.png",
        "Red_Mark_Icon_05.png",
        // mode panels
        "Night_Mode_Find_Background.png", "Night_Mode_Find_Backgroundfull.png",
        "Night_Mode_Panel.png", "Torch_Use.png", "Light.png", "Computer_Mode_Panel.png",
        "Robot_In_Circle.png", "Rapid_Rush_Mode_Panel.png", "Big_Watch.png", "Hard-Level.png",
        "Difference.png",
        // pause panel and results
        "pausePanel.png", "Game_Paused.png", "pauseLevel_Screen_Button.png", "Retry_Button.png",
        "Level_Panel.png", "Panel_Up.png", "Complete.png", "Level_Failed.png", "Next_Button.png",
        "Level_Screen_Button.png", "Star_01.png", "Star_02.png", "Star_03.png",
        // particle textures
        "particle_soft.png", "particle_star.png",
    };
    for (const char* name : pictures) picture(name);

    for (const Chapter& chapter : kChapters)
        for (int level = chapter.first; level <= chapter.last; ++level) picture(format(chapter.boxPattern, level));
    for (int n = 0; n <= 20; ++n) picture(format("Hint_Numeric_0%d.png", n));
    for (int n = 0; n <= 7; ++n) picture(format("Numeric_Sequence_%d.png", n));
    for (int n = 1; n <= 7; ++n) picture(format("Difference_Round_0%d.png", n));
    // Rapid rush countdown frames "020.png" down to "010.png", then "09.png" to "01.png".
    for (int n = 20; n >= 1; --n) picture(format("0%d.png", n));
    for (const char* name : {"Level_Object_04.png", "Level_Object_05.png", "Level_Object_06.png",
                             "Level_Object_07.png", "32Level_Object_01.png",
                             "32Level_Object_03.png", "32Level_Object_04.png",
                             "32Level_Object_05.png", "32Level_Object_06.png",
                             "32Level_Object_07.png"})
        picture(name);
    // Shown by the platform around the game, not by its screens: the house ads and the web
    // app's icons.
    namespace house = engine::house;
    for (const char* name : {house::kBannerPicture, house::kRectanglePicture, house::kIconPicture,
                             house::kMoreGamesPicture, house::kWebIcon192, house::kWebIcon512})
        picture(name);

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

std::string levelPictureName(int level) {
    return format(level <= 9 ? "Level_0%d.png" : "Level_%d.png", level);
}

const std::vector<Asset>& all() {
    static const std::vector<Asset> list = build();
    return list;
}

}  // namespace assetlist
