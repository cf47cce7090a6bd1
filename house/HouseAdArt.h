// The pictures of the house ads and where their parts are: shared by the asset generator that
// draws them and the platforms that show them.
#pragma once

namespace house {

// The top banner strip, in device pixels, and its picture (drawn at half its size).
inline constexpr int kBannerStripHeight = 50;
inline constexpr const char* kBannerPicture = "House_Banner.png";
inline constexpr int kBannerWidth = 1280, kBannerHeight = 100;

inline constexpr const char* kRectanglePicture = "House_Rectangle_Banner.png";
inline constexpr int kRectangleWidth = 600, kRectangleHeight = 500;
// The rectangle banner ends this far down the frame (a share of its height), so the screens
// that show it keep their titles and panels below.
inline constexpr double kRectangleBottom = 0.40;

inline constexpr const char* kIconPicture = "House_Icon.png";
inline constexpr int kIconSize = 200;

// The more-games page, with its close button: a disc of kCloseRadius around
// (kCloseX, kCloseY), in the page picture's pixels from its top left.
inline constexpr const char* kMoreGamesPicture = "House_More_Games.png";
inline constexpr int kMoreGamesWidth = 768, kMoreGamesHeight = 1024;
inline constexpr int kCloseX = 700, kCloseY = 68, kCloseRadius = 42;

// The game's icon for the web app's manifest.
inline constexpr const char* kWebIcon192 = "web-icon-192.png";
inline constexpr const char* kWebIcon512 = "web-icon-512.png";

}  // namespace house
