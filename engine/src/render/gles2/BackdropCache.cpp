#include "render/gles2/BackdropCache.h"

#include "render/gles2/TextureStore.h"

namespace engine::detail {

void BackdropCache::abandon() {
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
    lastSeen_ = {};
}

bool BackdropCache::holds(const DrawList& backdrop, std::uint64_t contentStamp, int width, int height) const {
    return valid_ && contentStamp == contentStamp_ && width == width_ && height == height_ && backdrop.sameAs(drawn_);
}

bool BackdropCache::settled(const DrawList& backdrop) {
    if (backdrop.sameAs(lastSeen_)) return true;
    lastSeen_ = backdrop;
    return false;
}

bool BackdropCache::beginTarget(const DrawList& backdrop, std::uint64_t contentStamp, int width, int height) {
    valid_ = false;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outerFramebuffer_);
    if (width != width_ || height != height_ || !texture_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
        // Nearest: the texture is drawn back texel for pixel, so it reads each texel as it is.
        texture_ = createTexture(width, height, nullptr, GL_NEAREST);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outerFramebuffer_));
        release();
        return false;
    }
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawn_ = backdrop;
    contentStamp_ = contentStamp;
    return true;
}

void BackdropCache::finishTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outerFramebuffer_));
    valid_ = true;
}

}  // namespace engine::detail
