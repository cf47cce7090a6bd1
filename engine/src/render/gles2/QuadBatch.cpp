// One shader for everything: a premultiplied texel times a premultiplied vertex colour.
#include "render/gles2/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "render/gles2/PixelCoverage.h"

namespace engine::detail {
namespace {

// Fixed attribute slots, tied to the shader's names in init(), so begin() can describe the vertex
// layout without asking the program where each attribute went.
constexpr GLuint kPosition = 0, kTexCoord = 1, kColor = 2;
// Flushed once this many vertices are queued, whatever the state.
constexpr std::size_t kMaxVertices = 6 * 8192;

// u_projection carries the scale in xy and the offset in zw, the order in which flush() passes
// them to glUniform4f.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

GLuint compile(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    if (error) *error = std::string("shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
}

// Adding 0.5 before truncating rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
// 255.5, cut to 255.
std::uint8_t toByte(float unit) {
    return std::uint8_t(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Adding 127, about half of 255, rounds the integer division: c = 200 at opacity 128 gives (25600
// + 127) / 255 = 100. Full opacity returns each channel unchanged.
PremultipliedColor premultiplied(const Color3B& color, std::uint8_t opacity) {
    auto scale = [&](std::uint8_t c) { return std::uint8_t((unsigned(c) * opacity + 127) / 255); };
    return {scale(color.r), scale(color.g), scale(color.b), opacity};
}

// The channels are scaled by the clamped product of both alphas: red 1 with alpha 0.8 at opacity
// 0.5 gives a = 0.4 and the byte 102 for both.
PremultipliedColor premultiplied(const Color4F& color, float opacity) {
    const float a = std::clamp(color.a * opacity, 0.0f, 1.0f);
    return {toByte(color.r * a), toByte(color.g * a), toByte(color.b * a), toByte(a)};
}

// Boxes that do not meet give a size of 0, never a negative one: x spans 0..4 and 6..10 give left
// 6, right 4, width 0. The corner of such a result means nothing.
PixelBox intersection(const PixelBox& a, const PixelBox& b) {
    const int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

PixelBox enclosing(const PixelBox& a, const PixelBox& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// Takes each corner to clip space, then from -1..1 to pixels. The box may err on the large side,
// as a triangle wholly past an edge still yields a strip there: at 500..600 in a frame 100 wide,
// both ends clamp to 101, x0 is 99, and one column remains.
PixelBox trianglePixels(const Vertex* corners, const Projection& p, int width, int height) {
    constexpr int kMargin = 2;
    float left = std::numeric_limits<float>::max(), bottom = left, right = -left, top = -left;
    for (int k = 0; k < 3; ++k) {
        const float x = (corners[k].x * p.scaleX + p.offsetX + 1.0f) * 0.5f * float(width);
        const float y = (corners[k].y * p.scaleY + p.offsetY + 1.0f) * 0.5f * float(height);
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // Far outside the frame (or not a number): clamped before it is turned into pixels.
    auto pixel = [](float v, float limit) { return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, limit + 1.0f); };
    const int x0 = int(std::floor(pixel(left, float(width)))) - kMargin;
    const int x1 = int(std::ceil(pixel(right, float(width)))) + kMargin;
    const int y0 = int(std::floor(pixel(bottom, float(height)))) - kMargin;
    const int y1 = int(std::ceil(pixel(top, float(height)))) + kMargin;
    return intersection({x0, y0, x1 - x0, y1 - y0}, {0, 0, width, height});
}

// Cuts the frame into full-width bands below and above the box and pieces left and right between
// them, so no pixel is in two parts. A 100 x 100 frame and a box at (10, 20) of 30 x 40 give 100 x
// 20, 100 x 40, 10 x 40 and 60 x 40. A box that covers the frame leaves no parts.
std::vector<PixelBox> outside(const PixelBox& frame, const PixelBox& box) {
    const PixelBox in = intersection(frame, box);
    if (in.width == 0 || in.height == 0) return {frame};
    const int frameTop = frame.y + frame.height, inTop = in.y + in.height;
    std::vector<PixelBox> parts = {{frame.x, frame.y, frame.width, in.y - frame.y},
                                   {frame.x, inTop, frame.width, frameTop - inTop},
                                   {frame.x, in.y, in.x - frame.x, in.height},
                                   {in.x + in.width, in.y, frame.x + frame.width - in.x - in.width, in.height}};
    std::erase_if(parts, [](const PixelBox& part) { return part.width <= 0 || part.height <= 0; });
    return parts;
}

bool QuadBatch::init(std::string* error) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    const GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute locations take effect at the next link, so these must come before glLinkProgram.
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kTexCoord, "a_texCoord");
    glBindAttribLocation(program_, kColor, "a_color");
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "shader program does not link";
        return false;
    }
    projectionUniform_ = glGetUniformLocation(program_, "u_projection");
    samplerUniform_ = glGetUniformLocation(program_, "u_texture");
    glGenBuffers(1, &buffer_);
    // Room for a full queue at once: reserveRoom() flushes before the size passes kMaxVertices, so
    // adding vertices does not reallocate.
    queue_.vertices.reserve(kMaxVertices);
    return true;
}

QuadBatch::~QuadBatch() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
}

// Bytes can stand for values because Vertex has no padding: four floats and four bytes make 20.
// The test for empty keeps null pointers away from memcmp.
bool DrawList::sameAs(const DrawList& other) const {
    return runs == other.runs && vertices.size() == other.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
}

// Call it before queueing a frame: it drops whatever is queued and undrawn, and sets the GL state
// that flush() takes as given.
void QuadBatch::begin() {
    discard();
    clip_.reset();
    drewSinceBegin_ = false;
    glUseProgram(program_);
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind has to
    // precede the three pointers below.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

// setClip() only stores its box; it reaches the draws here, so a new clip needs a setState()
// before the next vertices. An unchanged state extends the open run, which keeps draw calls down.
void QuadBatch::setState(GLuint texture, Blend blend, const Projection& projection, Filter filter) {
    if (stateSet_ && texture == open_.texture && blend == open_.blend && projection == open_.projection &&
        clip_ == open_.clip && filter == open_.filter) {
        return;
    }
    closeRun();
    open_ = {texture, blend, projection, clip_, filter, queue_.vertices.size(), 0};
    stateSet_ = true;
}

// An empty run is not queued, so state changes with nothing drawn between them cost no draw call.
// The state in open_ stays, and vertices added next start another run with it.
void QuadBatch::closeRun() {
    open_.count = queue_.vertices.size() - open_.first;
    if (open_.count > 0) queue_.runs.push_back(open_);
    open_.first = queue_.vertices.size();
}

// Called for a whole quad or triangle at a time, so a flush never splits one. The open state
// survives the flush, and the vertices that follow draw the same way.
void QuadBatch::reserveRoom(std::size_t vertices) {
    if (queue_.vertices.size() + vertices > kMaxVertices) flush();
}

void QuadBatch::addQuad(const Vertex (&c)[4]) {
    reserveRoom(6);
    queue_.vertices.insert(queue_.vertices.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
    ++quads;
}

void QuadBatch::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    reserveRoom(3);
    queue_.vertices.insert(queue_.vertices.end(), {a, b, c});
}

// The list must not be this batch's own queue, which addTriangle() grows and a flush clears while
// v points into the list. The caller's clip is put back at the end, but open_ keeps the last run's
// state until the next setState().
void QuadBatch::append(const DrawList& list, const PixelBox& box) {
    const std::optional<PixelBox> clip = clip_;
    const PixelBox frame{0, 0, target_.width, target_.height};
    for (const Run& run : list.runs) {
        const PixelBox bound = intersection(run.clip ? intersection(*run.clip, box) : box, frame);
        const Vertex* v = &list.vertices[run.first];
        if (detail::coveredPixels(v, run.count, run.projection, target_.width, target_.height, bound) <= 0.0) continue;
        clip_ = bound;
        setState(run.texture, run.blend, run.projection, run.filter);
        for (std::size_t i = 0; i + 3 <= run.count; i += 3) addTriangle(v[i], v[i + 1], v[i + 2]);
    }
    clip_ = clip;
}

const DrawList& QuadBatch::queued() {
    closeRun();
    return queue_;
}

void QuadBatch::discard() {
    queue_.vertices.clear();
    queue_.runs.clear();
    open_.first = 0;
}

void QuadBatch::flush() {
    closeRun();
    if (queue_.runs.empty()) {
        discard();
        return;
    }
    if (auto hook = takeBeforeDraw()) hook();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(queue_.vertices.size() * sizeof(Vertex)), queue_.vertices.data(),
                 GL_STREAM_DRAW);
    const PixelBox frame{0, 0, target_.width, target_.height};
    // GL state is set where a run differs from the one before; the first sets it all.
    const Run* before = nullptr;
    std::optional<PixelBox> scissor;
    bool blending = true;  // as begin() leaves it
    Blend blendFunction = Blend::Opaque;  // none set yet
    for (const Run& run : queue_.runs) {
        std::optional<PixelBox> bound = run.clip;
        if (target_.limit) bound = bound ? intersection(*bound, *target_.limit) : *target_.limit;
        // The first run always applies its scissor, since the empty local value says nothing of
        // what GL still holds from an earlier flush.
        if (!before || bound != scissor) {
            applyScissor(bound);
            scissor = bound;
        }
        coveredPixels += detail::coveredPixels(&queue_.vertices[run.first], run.count, run.projection, target_.width,
                                               target_.height, bound ? intersection(*bound, frame) : frame);
        // The filter belongs to the texture object, so a newly bound texture needs it set as much
        // as a change of filter does.
        if (!before || run.texture != before->texture || run.filter != before->filter) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            // Each draw sets the filter it needs: one texture may be drawn both ways in a frame.
            const GLint filter = run.filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        // True when blending is on for an opaque run or off for any other: the two cases that need
        // a switch.
        if ((run.blend == Blend::Opaque) == blending) {
            blending = !blending;
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        if (run.blend != Blend::Opaque && run.blend != blendFunction) {
            blendFunction = run.blend;
            run.blend == Blend::Additive ? glBlendFunc(GL_ONE, GL_ONE) : glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (!before || !(run.projection == before->projection)) {
            const Projection& p = run.projection;
            glUniform4f(projectionUniform_, p.scaleX, p.scaleY, p.offsetX, p.offsetY);
        }
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++drawCalls;
        before = &run;
    }
    // Blending stays on between flushes, as begin() leaves it.
    if (!blending) glEnable(GL_BLEND);
    drewSinceBegin_ = true;
    discard();
}

// Boxes count from the frame's corner but glScissor from the framebuffer's, hence the target's
// offset.
void QuadBatch::applyScissor(const std::optional<PixelBox>& scissor) {
    if (!scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(target_.x + scissor->x, target_.y + scissor->y, scissor->width, scissor->height);
}

}  // namespace engine::detail
