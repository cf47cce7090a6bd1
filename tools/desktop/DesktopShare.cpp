/*
 * Hands text to SDL's clipboard; a refusal is reported but not returned to callers.
 */
#include "tools/desktop/DesktopShare.h"

#include <SDL.h>

#include <iostream>

void copyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        std::cerr << "quilmore: cannot copy the result to the clipboard: " << SDL_GetError() << '\n';
    }
}
