// What draws the running scene. The core walks the node tree in drawing order and hands each
// visible node to a Renderer with its world transform; the renderer turns that into pixels.
//
// How a platform uses it:
//   1. Make the drawing context current (an OpenGL ES 2.0 / WebGL 1 context), then hand the
//      engine frame's surfaceCreated a maker of the renderer (engine/render/Gles2Renderer.h):
//      the frame owns it and gives it to Runtime::setRenderer. Without a renderer (the
//      headless platform) the draw phase draws nothing.
//   2. Per display refresh the engine frame (engine/Platform.h) runs the game steps due, then
//      Runtime::drawFrame() once, then anything drawn over the game (Renderer::drawScreenImage),
//      then the platform swaps buffers.
//   3. Screenshots: after drawFrame (and any overlays), Gles2Renderer::readPixels, then writePng.
//   4. Before the context goes away for good: the engine frame's surfaceDestroyed. A context
//      lost and replaced (a phone's pause, a browser's GPU reset, the desktop remaking its
//      context) goes through the frame's surfaceLost and surfaceCreated instead, which keep
//      the renderer and rebuild its GPU objects.
//
// Alpha convention, for the whole engine: pictures are stored with straight alpha (as PNG
// holds them); a renderer multiplies colour by alpha when it uploads them and blends
// premultiplied colour (source factor ONE, destination ONE_MINUS_SRC_ALPHA; additive particles
// ONE, ONE). A node's opacity and colour multiply its own pixels only: they do not pass on to
// its children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {

class Label;
class ParticleSystem;
class ProgressBar;
class Sprite;
class Texture;

// Where one frame goes on the drawing surface.
struct FrameSetup {
    Size frameSize;     // the drawing surface, device pixels
    Rect viewport;      // the design area on it: device pixels, origin bottom left, y up
    Size designSize;    // world units across the viewport
};

// Counts of the last finished frame, and what the renderer holds on the GPU now.
struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
    // Pixels the frame's draws covered (inside the frame and their clips): against the frame's
    // own pixels, its overdraw.
    std::size_t coveredPixels = 0;
    std::size_t textureCount = 0;      // GPU textures (atlas pages count once)
    std::size_t textureBytes = 0;      // their storage, 4 bytes a texel
    std::size_t uploadedPictures = 0;  // pictures with a GPU copy (in atlas pages or their own)
};

// A renderer's hold on the textures it uploaded: a texture that dies tells it, so it frees the
// GPU copy; a renderer that dies first detaches itself from every texture it holds.
class TextureHolder {
public:
    virtual void textureDestroyed(Texture& texture) = 0;

protected:
    ~TextureHolder() = default;
};

class Renderer : public TextureHolder {
public:
    virtual ~Renderer() = default;

    // Before beginFrame, each picture the coming frame draws: a renderer may upload them all
    // before its first draw, decoding those it lacks together (off the main thread where the
    // platform allows).
    virtual void needPicture(Texture&) {}
    // A picture a scene to come shows (engine/Sprite.h, UpcomingPictures): a renderer may
    // decode it ahead, off the main thread, and upload it between frames.
    virtual void preparePicture(Texture&) {}

    virtual void beginFrame(const FrameSetup& frame) = 0;
    // world maps the node's own space (content rectangle 0,0..width,height) to world space.
    virtual void drawSprite(const Sprite& sprite, const Transform& world) = 0;
    virtual void drawLabel(const Label& label, const Transform& world) = 0;
    // The bar's own sprite (not a child of it), shown in part as the bar's kind, midpoint,
    // change rate and percentage say, over the bar's content rectangle.
    virtual void drawProgressBar(const ProgressBar& bar, const Sprite& sprite, const Transform& world) = 0;
    // Particles live in the system's parent space: parentWorld maps that space to the world.
    virtual void drawParticles(const ParticleSystem& system, const Transform& parentWorld) = 0;
    // From now on draws only inside the rectangle (world units); nullptr draws everywhere again.
    virtual void setClip(const Rect* worldClip) = 0;
    // What the frame has drawn so far is the backdrop of an overlay (the first such point of the
    // frame counts): a renderer may keep it as one picture and draw that while it stays the same.
    virtual void backdropDrawn() {}
    // Ends the scene: everything queued is drawn.
    virtual void endFrame() = 0;

    // Over the finished scene (after endFrame), in device view pixels (origin top left, y down):
    // the whole picture stretched over the rectangle, its alpha times opacity (0..1). Retain a
    // texture shown over many frames: once a scene leaves, the cache lets go of pictures that
    // nothing else holds.
    virtual void drawScreenImage(Texture& texture, const Rect& viewRect, float opacity = 1.0f) = 0;

    virtual RenderStats getStats() const = 0;

    // The GPU context went away, with every object on it; nothing is drawn until it is back.
    virtual void contextLost() {}
    // A new context is current: rebuild what drawing needs (pictures are decoded again from
    // their assets). False, with a message, when it cannot draw.
    virtual bool contextRestored(std::string* error);
};

}  // namespace engine
