// The pictures a level draws as it opens, for the screens before it to get ready while they
// are shown (engine::UpcomingPictures).
#pragma once

#include <string>
#include <vector>

// A level's own picture ("Level_07.png", "Level_23.png"); "" for a number no level has.
std::string levelPictureFile(int level);
// Those every level draws on its first frame, whatever its mode.
std::vector<std::string> sharedLevelPictures();
// Those of the levels first..last but their own pictures: the shared ones and the opening of
// each mode among them, known before one of them is picked.
std::vector<std::string> chapterLevelPictures(int first, int last);
// Those of that level: the shared ones, its mode's opening and its own picture.
std::vector<std::string> levelPictures(int level);
