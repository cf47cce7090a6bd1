// Triangles that share a texture, a blend mode, a projection, a clip and a filter, drawn in one
// call. The frame's runs are queued and drawn together at a flush, from one vertex upload, so
// pictures uploaded while the frame is built never make the driver wait for drawing in flight.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine::detail {

struct Vertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;  // premultiplied
};

struct PremultipliedColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A node's colour at its opacity, premultiplied.
PremultipliedColor premultiplied(const Color3B& color, std::uint8_t opacity);
PremultipliedColor premultiplied(const Color4F& color, float opacity);

// Opaque: an opaque picture at full opacity, drawn over what is behind without blending.
enum class Blend { Normal, Additive, Opaque };

// Maps drawing coordinates to clip space: clip = p * scale + offset.
struct Projection {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    bool operator==(const Projection&) const = default;
};

// Nearest: the texture is drawn texel for pixel, so each pixel reads its texel as it is.
enum class Filter { Linear, Nearest };

// Pixels of a frame, from its bottom left.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

PixelBox intersection(const PixelBox& a, const PixelBox& b);
// The smallest box holding both; an empty box holds nothing.
PixelBox enclosing(const PixelBox& a, const PixelBox& b);
// The parts of the frame outside the box, as up to four boxes.
std::vector<PixelBox> outside(const PixelBox& frame, const PixelBox& box);

// One draw call's worth of the queue.
struct Run {
    GLuint texture = 0;
    Blend blend = Blend::Normal;
    Projection projection;
    std::optional<PixelBox> clip;  // of the frame; nothing: the whole frame
    Filter filter = Filter::Linear;
    std::size_t first = 0, count = 0;  // vertices
    bool operator==(const Run&) const = default;
};

// The pixels of a width x height frame a triangle can touch through the projection, with a
// margin for rounding and for linear filtering at its rim.
PixelBox trianglePixels(const Vertex* corners, const Projection& projection, int width, int height);

// Where a flush draws: the frame's bottom left on the bound framebuffer and its size, and a
// box of the frame that bounds every draw (nothing: the whole frame).
struct DrawTarget {
    int x = 0, y = 0, width = 0, height = 0;
    std::optional<PixelBox> limit;
};

// What a frame has queued so far, in drawing order.
struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    // Byte for byte: the same list draws the same pixels from the same textures.
    bool sameAs(const DrawList& other) const;
};

class QuadBatch {
public:
    // Builds the shader program; false with a message when the context cannot.
    bool init(std::string* error);
    ~QuadBatch();
    // The context went away with the program and buffer: forget them without deleting.
    void abandon() { program_ = buffer_ = 0; }

    // Binds the program and buffer; the state of other GL users is not assumed.
    void begin();
    void setState(GLuint texture, Blend blend, const Projection& projection, Filter filter = Filter::Linear);
    // Draws from now on only inside the box of the frame; nothing: everywhere.
    void setClip(const std::optional<PixelBox>& clip) { clip_ = clip; }
    const std::optional<PixelBox>& clip() const { return clip_; }
    void setTarget(const DrawTarget& target) { target_ = target; }
    // Two triangles: corners bottom left, bottom right, top right, top left.
    void addQuad(const Vertex (&corners)[4]);
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Queues a list's draws again, inside the box only; those that cover none of it are left out.
    void append(const DrawList& list, const PixelBox& box);
    // Draws everything queued.
    void flush();
    // Called once, just before the next flush draws anything (a flush with nothing queued
    // does not count). Taken back, it is not called.
    void setBeforeDraw(std::function<void()> hook) { beforeDraw_ = std::move(hook); }
    std::function<void()> takeBeforeDraw() { return std::exchange(beforeDraw_, nullptr); }

    // The queue as it stands (the open run closed), to keep or to compare.
    const DrawList& queued();
    // Forgets the queue undrawn.
    void discard();
    // Whether anything was drawn since begin(): the queue then holds only the frame's rest.
    bool drewSinceBegin() const { return drewSinceBegin_; }

    std::size_t drawCalls = 0;
    std::size_t quads = 0;
    double coveredPixels = 0.0;  // by the draws made, inside the target, its limit and their clips

private:
    void reserveRoom(std::size_t vertices);
    void closeRun();
    void applyScissor(const std::optional<PixelBox>& scissor);

    GLuint program_ = 0;
    GLuint buffer_ = 0;
    GLint projectionUniform_ = -1;
    GLint samplerUniform_ = -1;
    Run open_;
    std::optional<PixelBox> clip_;
    DrawTarget target_;
    bool stateSet_ = false;
    bool drewSinceBegin_ = false;
    DrawList queue_;
    std::function<void()> beforeDraw_;
};

}  // namespace engine::detail
