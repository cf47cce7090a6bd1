/*
 * Measures how long the GL driver takes to draw one opaque textured quad over a whole window. It
 * opens a window, builds a small shader program and a generated picture, then draws and finishes
 * the quad once per frame, timing each, and returns the median. The GL calls all rely on the
 * context openGlWindow made current, so they sit between opening and closing the window.
 */
#include "bench/reference/FullScreenQuad.h"

#include "bench/reference/GlWindow.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// Clip coordinates from -1 to 1 become texture coordinates from 0 to 1: -1 * 0.5 + 0.5 = 0 and 1 *
// 0.5 + 0.5 = 1.
const char* const kVertexShader =
    "attribute vec2 a_position;\n"
    "varying vec2 v_uv;\n"
    "void main() {\n"
    "  v_uv = a_position * 0.5 + 0.5;\n"
    "  gl_Position = vec4(a_position, 0.0, 1.0);\n"
    "}\n";

const char* const kFragmentShader =
    "precision mediump float;\n"
    "varying vec2 v_uv;\n"
    "uniform sampler2D u_texture;\n"
    "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint program() {
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(linked, compile(GL_FRAGMENT_SHADER, kFragmentShader));
    // An attribute binding takes effect only at the next link, so it comes before glLinkProgram;
    // slot 0 is the one the vertex pointer uses.
    glBindAttribLocation(linked, 0, "a_position");
    glLinkProgram(linked);
    return linked;
}

// A picture as big as the window, with enough detail that sampling it is real work.
GLuint texture(int width, int height) {
    std::vector<std::uint8_t> texels(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        const std::size_t pixel = i / 4;
        // The casts keep the low 8 bits, so the colours wrap round: pixel 40 gives red 280 - 256 =
        // 24.
        texels[i] = std::uint8_t(pixel * 7);
        texels[i + 1] = std::uint8_t(pixel / std::size_t(width) * 3);
        texels[i + 2] = std::uint8_t(pixel * 13 / 5);
        texels[i + 3] = 255;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
    // no mipmaps, and the window may have any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return name;
}

}  // namespace

double fullScreenQuadFrame(int width, int height, int frames) {
    GlWindow opened = openGlWindow("quad", width, height);
    std::vector<double> times;
    if (opened.context) {
        // Swaps should not wait for the display's refresh.
        SDL_GL_SetSwapInterval(0);
        const GLuint linked = program();
        const GLuint picture = texture(width, height);
        // No vertex buffer is bound, so GL reads this array at every draw and it has to outlive
        // the loop.
        const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
        glViewport(0, 0, width, height);
        glUseProgram(linked);
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, picture);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glEnableVertexAttribArray(0);
        // Finishes the set-up and the texture upload, so that the first frame is not charged for
        // them.
        glFinish();
        for (int frame = 0; frame < frames; ++frame) {
            const auto began = std::chrono::steady_clock::now();
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            // Drawing calls may return before the work is done; the clock is read only once it has
            // finished.
            glFinish();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
            SDL_GL_SwapWindow(opened.window);
        }
        // Deleting needs the context, so it comes before the window is closed.
        glDeleteTextures(1, &picture);
        glDeleteProgram(linked);
    }
    closeGlWindow(opened);
    // Also the case when frames is 0 or less.
    if (times.empty()) {
        return 0.0;
    }
    std::sort(times.begin(), times.end());
    // For an even count this is the upper of the two middle times: index 50 of 100.
    return times[times.size() / 2];
}
