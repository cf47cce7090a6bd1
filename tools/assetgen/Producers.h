// The makers of each kind of asset. Each find() returns the maker of a named file, or an
// empty function when the name is not one of its own.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>

namespace art {

using Producer = std::function<Bytes()>;

Producer findUiPicture(const std::string& name);
Producer findLevelPicture(const std::string& name);
Producer findSound(const std::string& name);
Producer findParticles(const std::string& name);
Producer findHouseAdPicture(const std::string& name);

// A small copy of a level picture with its markers drawn, for the contact sheet.
struct Thumbnail {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
// Makes the level pictures keep their thumbnails (for --contact-sheet).
void keepThumbnails(bool keep);
Thumbnail thumbnailOf(int level);

}  // namespace art
