/*
 * Keeps a copy of the draw list beside the texture it was drawn into, so a later frame's list can
 * be compared with it to choose between reuse, a partial repair and a full redraw. Both
 * beginRepair and beginTarget redirect drawing into the texture and record the new list before the
 * caller has drawn it, so finishTarget must follow to restore the caller's framebuffer. The
 * frame-to-frame comparison uses a separate list and works even while no texture exists.
 */
#include "render/gles2/BackdropCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/gles2/TextureStore.h"

namespace engine::detail {
namespace {

bool sameVertices(const Vertex* a, const Vertex* b, std::size_t count) {
    return std::memcmp(a, b, count * sizeof(Vertex)) == 0;
}

}  // namespace

void BackdropCache::abandon() {
    // Zeroed first, so release() skips its deletes: in a restored context these numbers could name
    // other objects.
    texture_ = framebuffer_ = 0;
    release();
}

void BackdropCache::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = framebuffer_ = 0;
    width_ = height_ = 0;
    valid_ = false;
    drawn_ = {};
    stale_.reset();
    lastSeen_ = {};
}

bool BackdropCache::holds(const DrawList& backdrop, std::uint64_t contentStamp, int width, int height) const {
    return valid_ && !stale_ && contentStamp == contentStamp_ && width == width_ && height == height_ &&
           backdrop.sameAs(drawn_);
}

std::optional<PixelBox> BackdropCache::changedPart(const DrawList& backdrop, std::uint64_t contentStamp, int width,
                                                   int height) const {
    // Equal vertex counts also let the loop below index both lists with the same i. No value means
    // a full redraw, while an empty box means nothing differs.
    if (!valid_ || contentStamp != contentStamp_ || width != width_ || height != height_ ||
        backdrop.runs != drawn_.runs || backdrop.vertices.size() != drawn_.vertices.size()) {
        return std::nullopt;
    }
    PixelBox changed;
    for (const Run& run : backdrop.runs) {
        // Steps by whole triangles: a run with first 12 and count 6 compares those starting at 12
        // and 15.
        for (std::size_t i = run.first; i + 3 <= run.first + run.count; i += 3) {
            if (sameVertices(&backdrop.vertices[i], &drawn_.vertices[i], 3)) continue;
            changed = enclosing(changed, trianglePixels(&backdrop.vertices[i], run.projection, width, height));
            // The old place counts too, or a triangle that moved would leave its former image
            // behind.
            changed = enclosing(changed, trianglePixels(&drawn_.vertices[i], run.projection, width, height));
        }
    }
    return stale_ ? enclosing(changed, *stale_) : changed;
}

void BackdropCache::beginRepair(const DrawList& backdrop, const PixelBox& box) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outerFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the scissor, so texels outside the box survive; it stays on to limit the
    // caller's draws as well.
    glScissor(box.x, box.y, box.width, box.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawn_ = backdrop;
    stale_.reset();
}

BackdropCache::SinceLastFrame BackdropCache::compareWithLastFrame(const DrawList& backdrop) {
    SinceLastFrame since;
    since.sameDraws = backdrop.runs == lastSeen_.runs && backdrop.vertices.size() == lastSeen_.vertices.size();
    since.still = since.sameDraws && backdrop.sameAs(lastSeen_);
    // Replaced only after comparing; a second call in the same frame would compare the backdrop
    // with itself.
    lastSeen_ = backdrop;
    return since;
}

bool BackdropCache::beginTarget(const DrawList& backdrop, std::uint64_t contentStamp, int width, int height) {
    // Stays false until finishTarget, so a failed attempt is not taken for a usable picture.
    valid_ = false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outerFramebuffer_);
    if (width != width_ || height != height_ || !texture_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
        texture_ = createTexture(width, height, nullptr);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Rebound before release() because deleting a bound framebuffer resets the binding to 0,
        // which may not be the caller's.
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outerFramebuffer_));
        release();
        return false;
    }
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawn_ = backdrop;
    stale_.reset();
    contentStamp_ = contentStamp;
    return true;
}

void BackdropCache::finishTarget() {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outerFramebuffer_));
    valid_ = true;
}

}  // namespace engine::detail
