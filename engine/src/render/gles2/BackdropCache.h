// What an overlay is drawn over, kept as one picture the size of the frame: once the backdrop
// has made the same draws in two frames running it is drawn once into a texture, and from
// then on each frame draws that texture instead, texel for pixel. A change that keeps the
// backdrop's draws (a pulsing button beneath, say) is drawn each frame over the texture only
// where it touches, and into the texture there once it stops.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <optional>

#include "render/gles2/QuadBatch.h"

namespace engine::detail {

class BackdropCache {
public:
    BackdropCache() = default;
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;
    ~BackdropCache() { release(); }
    // The context went away with the texture: forget it without deleting.
    void abandon();
    // Lets go of the texture and what it holds (no overlay is shown).
    void release();

    // Whether the texture holds exactly this backdrop, drawn from textures as they were at
    // contentStamp, at this frame size.
    bool holds(const DrawList& backdrop, std::uint64_t contentStamp, int width, int height) const;
    // Where the texture differs from this backdrop when only vertices changed (the same draws
    // of the same textures), its stale box included; nothing when it must be drawn whole.
    std::optional<PixelBox> changedPart(const DrawList& backdrop, std::uint64_t contentStamp, int width,
                                        int height) const;
    // Makes the texture the drawing target, cleared inside the box; the caller draws the whole
    // backdrop limited to the box, and calls finishTarget.
    void beginRepair(const DrawList& backdrop, const PixelBox& box);
    // How the backdrop compares with the frame before's, which it then replaces.
    struct SinceLastFrame {
        // The same draws of the same textures (vertices may have moved): worth keeping, as later
        // changes can be repaired in place.
        bool sameDraws = false;
        bool still = false;  // the same byte for byte
    };
    SinceLastFrame compareWithLastFrame(const DrawList& backdrop);
    // The texture no longer holds its backdrop inside the box (drawn over it this frame).
    void markStale(const PixelBox& box) { stale_ = box; }
    // Makes the texture the drawing target for this backdrop, cleared as a frame starts; false
    // when the driver cannot draw into a texture. The caller then draws the backdrop into it
    // and calls finishTarget.
    bool beginTarget(const DrawList& backdrop, std::uint64_t contentStamp, int width, int height);
    void finishTarget();

    GLuint texture() const { return texture_; }
    std::size_t textureBytes() const { return texture_ ? std::size_t(width_) * std::size_t(height_) * 4 : 0; }

private:
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    GLint outerFramebuffer_ = 0;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    std::uint64_t contentStamp_ = 0;
    DrawList drawn_;     // what the texture holds, outside stale_
    std::optional<PixelBox> stale_;
    DrawList lastSeen_;  // the backdrop queued in the frame before
};

}  // namespace engine::detail
