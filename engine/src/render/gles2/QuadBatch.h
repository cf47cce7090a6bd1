// Triangles that share a texture, a blend mode and a projection, drawn in one call; a change
// of any of the three draws what is queued first.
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

class QuadBatch {
public:
    // Builds the shader program; false with a message when the context cannot.
    bool init(std::string* error);
    ~QuadBatch();
    // The context went away with the program and buffer: forget them without deleting.
    void abandon() { program_ = buffer_ = texture_ = 0; }

    // Binds the program and buffer; the state of other GL users is not assumed.
    void begin();
    void setState(GLuint texture, Blend blend, const Projection& projection);
    // Two triangles: corners bottom left, bottom right, top right, top left.
    void addQuad(const Vertex (&corners)[4]);
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void flush();

    std::size_t drawCalls = 0;
    std::size_t quads = 0;

private:
    void reserveRoom(std::size_t vertices);

    GLuint program_ = 0;
    GLuint buffer_ = 0;
    GLint projectionUniform_ = -1;
    GLint samplerUniform_ = -1;
    GLuint texture_ = 0;
    Blend blend_ = Blend::Normal;
    Projection projection_;
    bool stateSet_ = false;
    std::vector<Vertex> vertices_;
};

}  // namespace engine::detail
