// Pictures decoded before any renderer exists: a platform starts them while it opens its window
// and makes its GPU context, and the first textures of those names take them instead of
// decoding again. Used from the main thread only; the decodes run on a worker of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/gles2/PictureDecoder.h"

namespace engine::detail {

// Reads each picture here and starts decoding it; one that cannot be read is left out.
void decodePicturesAhead(const std::vector<std::string>& fileNames);
// The decode started ahead for this picture, when it was one of that size; it is handed over once.
std::shared_ptr<PictureDecoder::Job> takePictureDecodedAhead(const std::string& fileName, PictureSize size);
// Lets go of the decodes nobody took.
void dropPicturesDecodedAhead();

}  // namespace engine::detail
