// The makers of each kind of asset. Each catalogue maps the names of its own files (as the
// asset list spells them) to the function that makes each one.
#pragma once

#include "Canvas.h"

#include <functional>
#include <map>
#include <string>

namespace art {

using Producer = std::function<Bytes()>;

using Catalogue = std::map<std::string, Producer>;

const Catalogue& uiPictures();
const Catalogue& levelPictures();
const Catalogue& sounds();
const Catalogue& particles();
const Catalogue& houseAdPictures();
const Catalogue& dailyPictures();

// The game's icon with rounded corners, size pixels square, for desktop menus.
Bytes desktopIcon(int size);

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
