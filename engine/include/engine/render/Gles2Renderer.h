// The renderer for OpenGL ES 2.0 and WebGL 1 (GLSL ES 1.00, no extension): the same code on
// the desktop and in the browser. See engine/Renderer.h for how a platform drives it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

namespace detail {
class PictureDecoder;
}

// RGBA pixels, 4 bytes each, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Writes the image as a PNG file; false, with a message, when it cannot.
bool writePng(const std::string& path, const Image& image, std::string* error = nullptr);

class Gles2Renderer final : public Renderer {
public:
    // Needs the context current; nullptr, with a message, when the shaders cannot be built.
    static std::unique_ptr<Gles2Renderer> create(std::string* error = nullptr);
    // Before the context exists (while the platform opens its window): starts decoding these
    // pictures on a worker, and the first textures of those names take the decodes. Once the
    // first frame is shown, those nobody took are let go with dropPicturesDecodedAhead.
    static void decodePicturesAhead(const std::vector<std::string>& fileNames);
    static void dropPicturesDecodedAhead();
    ~Gles2Renderer() override;

    void needPicture(Texture& texture) override;
    void preparePicture(Texture& texture) override;
    // Uploads first the pictures the frame needs, and those prepared ahead that are decoded.
    void beginFrame(const FrameSetup& frame) override;
    void drawSprite(const Sprite& sprite, const Transform& world) override;
    void drawLabel(const Label& label, const Transform& world) override;
    void drawProgressBar(const ProgressBar& bar, const Sprite& sprite, const Transform& world) override;
    void drawParticles(const ParticleSystem& system, const Transform& parentWorld) override;
    void setClip(const Rect* worldClip) override;
    void backdropDrawn() override;
    void endFrame() override;
    void drawScreenImage(Texture& texture, const Rect& viewRect, float opacity = 1.0f) override;
    RenderStats getStats() const override;
    void textureDestroyed(Texture& texture) override;

    // What the drawing surface holds as each frame begins: the frame drawn that many frames
    // before (1: the last one, a surface that keeps its pixels), or 0 when that is not known
    // (the default): each frame is then drawn whole. Over a known frame only what changed is
    // drawn again.
    void setSurfaceAge(int age);
    // Where the frame goes on the drawing surface: its bottom left corner in pixels. (0, 0), the
    // default, unless the platform shows the frame in a part of its surface.
    void setFrameOrigin(int x, int y);
    // The frame as drawn so far (read before the buffers are swapped).
    Image readPixels();
    // A rectangle of the drawing surface (pixels from its bottom left) as drawn so far.
    Image readSurface(int x, int y, int width, int height);

    // The GPU objects are forgotten, not deleted (their names mean nothing now).
    void contextLost() override;
    // The shaders are built again; each picture is decoded again through the asset opener and
    // uploaded when it is next needed. A decode under way for the lost context is dropped.
    bool contextRestored(std::string* error = nullptr) override;
    bool isContextLost() const { return !state_; }

private:
    struct State;
    Gles2Renderer();
    // Outlives every state, whose pictures it decodes.
    std::unique_ptr<detail::PictureDecoder> decoder_;
    std::unique_ptr<State> state_;  // nullptr while the context is lost
    int originX_ = 0, originY_ = 0;  // the frame's bottom left on the drawing surface
    int surfaceAge_ = 0;
    bool agesTold_ = false;  // an age above 0, at least once: frames are tracked from then on
};

}  // namespace engine
