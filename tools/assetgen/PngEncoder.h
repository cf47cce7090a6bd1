// PNG bytes of a picture, plain or with a palette chosen for it.
#pragma once

#include <vector>

namespace art {

using Bytes = std::vector<unsigned char>;

// PNG bytes of raw straight-alpha RGBA rows. A picture can be stored with a palette of 256
// colours (and alphas) chosen for it: the same colour always maps to the same entry.
Bytes encodePng(const unsigned char* rgba, int width, int height, bool opaque, bool palette = false);

}  // namespace art
