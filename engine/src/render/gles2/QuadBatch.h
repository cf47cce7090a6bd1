// Triangles that share a texture, a blend mode and a projection, drawn in one call. The frame's
// runs are queued and drawn together at a flush, from one vertex upload, so pictures uploaded
// while the frame is built never make the driver wait for drawing in flight.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <string>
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

// One draw call's worth of the queue.
struct Run {
    GLuint texture = 0;
    Blend blend = Blend::Normal;
    Projection projection;
    std::size_t first = 0, count = 0;  // vertices
    bool operator==(const Run&) const = default;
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
    void setState(GLuint texture, Blend blend, const Projection& projection);
    // Two triangles: corners bottom left, bottom right, top right, top left.
    void addQuad(const Vertex (&corners)[4]);
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Draws everything queued.
    void flush();

    // The queue as it stands (the open run closed), to keep or to compare.
    const DrawList& queued();
    // Forgets the queue undrawn.
    void discard();
    // Whether anything was drawn since begin(): the queue then holds only the frame's rest.
    bool drewSinceBegin() const { return drewSinceBegin_; }

    std::size_t drawCalls = 0;
    std::size_t quads = 0;

private:
    void reserveRoom(std::size_t vertices);
    void closeRun();

    GLuint program_ = 0;
    GLuint buffer_ = 0;
    GLint projectionUniform_ = -1;
    GLint samplerUniform_ = -1;
    Run open_;
    bool stateSet_ = false;
    bool drewSinceBegin_ = false;
    DrawList queue_;
};

}  // namespace engine::detail
