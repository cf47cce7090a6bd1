// PNG bytes of a picture, plain or with a palette chosen for it.
#pragma once

#include <vector>

namespace art {

using Bytes = std::vector<unsigned char>;

// PNG bytes of raw straight-alpha RGBA rows. A picture can be stored with a palette of 256
// colours (and alphas) chosen for it: the same colour always maps to the same entry.
Bytes encodePng(const unsigned char* rgba, int width, int height, bool opaque, bool palette = false);

// The picture as its palette PNG shows it: each pixel replaced by its palette entry, as
// straight-alpha RGBA rows (what a checker of the stored picture must look at).
std::vector<unsigned char> paletteColours(const unsigned char* rgba, int width, int height, bool opaque);

}  // namespace art
