// Sound through the browser's Web Audio (webaudio.js does the playing). The state the game can
// ask about is kept here, as the silent backend keeps it; the page only makes the sound.
#pragma once

#include <memory>

#include "engine/Audio.h"

namespace engine {

std::unique_ptr<AudioBackend> createWebAudioBackend();

}  // namespace engine
