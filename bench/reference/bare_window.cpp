// The reference for the game's start to first frame: a bare SDL2 program that opens a window
// with an OpenGL ES 2 context, clears it once, presents it and exits, as `quilmore
// --quit-after-frames 1` does with the splash; with FILE it writes that frame as a PNG first,
// as `quilmore --screenshot FILE --at 0` does.
//   quilmore-bare-window WIDTH HEIGHT [FILE]
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "bench/reference/GlWindow.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: quilmore-bare-window WIDTH HEIGHT [FILE]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    GlWindow opened = openGlWindow("bare", width, height);
    if (!opened.context) {
        std::fprintf(stderr, "quilmore-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    bool written = true;
    if (argc == 4) {
        std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Written as the game writes its screenshots.
        stbi_flip_vertically_on_write(1);
        stbi_write_force_png_filter = 0;
        stbi_write_png_compression_level = 1;
        written = stbi_write_png(argv[3], width, height, 4, pixels.data(), width * 4) != 0;
    }
    SDL_GL_SwapWindow(opened.window);
    // Its pixels done, as the game's measured last frame is.
    glFinish();
    closeGlWindow(opened);
    SDL_Quit();
    return written ? 0 : 1;
}
