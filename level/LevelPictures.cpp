/*
 * Works out which picture files a level needs and returns them as lists of names; nothing is
 * loaded here and no state is kept. Both list builders start from the shared names and append the
 * opening of the mode that levelModeFor gives. The chapter list drops repeats across modes, while
 * the single level's list ends with the level's own picture.
 */
#include "level/LevelPictures.h"

#include <algorithm>

#include "level/LevelKit.h"
#include "level/LevelLayout.h"

std::string levelPictureFile(int level) {
    // The zero is part of the prefix, so 7 becomes "Level_07.png", while 23 takes the plain prefix
    // and becomes "Level_23.png".
    if (level >= 1 && level <= 9) {
        return numberedFile("Level_0", level);
    }
    if (level >= 10 && level <= kLevelCount) {
        return numberedFile("Level_", level);
    }
    return "";
}

std::vector<std::string> sharedLevelPictures() {
    return {"Frame_Up_Part.png",         "Frame_Down_Part.png",      "Panel_Up_Side.png",
            "Panel_Down_Side.png",       "Numeric_Panel.png",        "Numeric_Sequence_0.png",
            "Numeric_Sequence_77.png",   "Empty_Icon.png",           "Pause_Button.png",
            "Pause_Icon.png",            "Life_Heart_Back_Part.png", "Life_Heart_Front_Part.png",
            "Life_Heart_Left_Part.png",  "Life_Heart_Right_Part.png", "Level_Box.png",
            "Hint_Bulb.png",             "Hint_Bulb_Light.png",      "Hint_Numeric_Round.png",
            "Hint_Numeric_020.png",      "Timer.png",                "clock-part.png",
            "Clock_Minutes_Hand.png",    "Clock_Hour_Hand.png",      "Clock_Round.png",
            "clickincircle.png",         "Torch_Use.png",            "Difference.png",
            "Difference_Round_02.png"};
}

namespace {

// What a mode adds in its first seconds: its opening panel and what comes with it.
std::vector<std::string> modeOpening(LevelMode mode) {
    switch (mode) {
        case LevelMode::Night:
            return {"Night_Mode_Panel.png", "Night_Mode_Find_Background.png", "Night_Mode_Find_Backgroundfull.png",
                    "Light.png"};
        case LevelMode::Computer:
            return {"Transparent_Bg.png", "Computer_Mode_Panel.png", "Robot_In_Circle.png", "Robot_In_Panel.png",
                    "particle_star.png"};
        case LevelMode::Rapid:
            return {"Transparent_Bg.png", "Rapid_Rush_Mode_Panel.png", "Big_Watch.png", "020.png"};
        case LevelMode::Hard:
            return {"Transparent_Bg.png", "Hard-Level.png"};
        // Plain and None add nothing and fall out to the empty list.
        case LevelMode::Plain:
        case LevelMode::None:
            break;
    }
    return {};
}

}  // namespace

std::vector<std::string> chapterLevelPictures(int first, int last) {
    std::vector<std::string> pictures = sharedLevelPictures();
    std::vector<LevelMode> modes;
    // With first above last the loop never runs and the result is just the shared names.
    for (int level = first; level <= last; ++level) {
        const LevelMode mode = levelModeFor(level);
        if (std::find(modes.begin(), modes.end(), mode) != modes.end()) {
            continue;
        }
        modes.push_back(mode);
        for (std::string& name : modeOpening(mode)) {
            // Rapid, Computer and Hard each list Transparent_Bg.png, so a range that mixes them
            // would otherwise hold it twice.
            if (std::find(pictures.begin(), pictures.end(), name) == pictures.end()) {
                pictures.push_back(std::move(name));
            }
        }
    }
    return pictures;
}

std::vector<std::string> levelPictures(int level) {
    std::vector<std::string> pictures = sharedLevelPictures();
    for (std::string& name : modeOpening(levelModeFor(level))) {
        pictures.push_back(std::move(name));
    }
    // A number outside 1..kLevelCount gives an empty name, which must not reach the list as a file
    // to load.
    if (const std::string own = levelPictureFile(level); !own.empty()) {
        pictures.push_back(own);
    }
    return pictures;
}
