// The interface pictures of today's puzzle, named once for the generator and the screens.
#pragma once

inline constexpr const char* kDailyButtonPicture = "Daily_Button.png";      // the main menu's button
inline constexpr const char* kDailyTitlePicture = "Daily_Title.png";        // "Today's Puzzle"
inline constexpr const char* kDailyPanelPicture = "Daily_Panel.png";        // the result's panel
inline constexpr const char* kDailyShareButtonPicture = "Daily_Share_Button.png";
inline constexpr const char* kDailyStripPicture = "Daily_Strip.png";       // the streak on a won level's panel
