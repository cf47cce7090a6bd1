// What of a frame must be drawn again over a drawing surface that still holds an earlier frame.
// The frame's draws are compared with the last frame's: runs alike at the start and at the end
// are paired and compared triangle by triangle, runs between them (come, gone or drawn another
// way) count whole. Where they differ (the old place and the new) becomes a few boxes that do not
// overlap. A picture leaving the GPU, another frame size, or a change over most of the frame
// makes the whole frame new.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "render/gles2/QuadBatch.h"

namespace engine::detail {

class FrameDamage {
public:
    // What a frame's pixels hang on besides its draws.
    struct Setup {
        int width = 0, height = 0;
        std::uint64_t contentStamp = 0;  // of every texture the draws read
        bool operator==(const Setup&) const = default;
    };

    // Takes the frame's draws. Gives the boxes to draw again over a surface holding the frame
    // drawn `age` frames before (1: the last one), or nothing when the frame must be drawn
    // whole: age 0 (the surface holds nothing known), or too much has changed. overDrawn: the
    // last frame's pixels were drawn over after its draws, so all of this frame counts as new.
    std::optional<std::vector<PixelBox>> next(const DrawList& frame, const Setup& setup, int age,
                                              bool overDrawn = false);
    // The frame just taken (what next() compared).
    const DrawList& lastFrame() const { return last_; }
    // The surface holds pixels drawn past these draws (or some of the frame went unseen): the
    // next frame is drawn whole.
    void forget();

    // Up to this many boxes a frame: more are joined.
    static constexpr std::size_t kMostBoxes = 16;

private:
    std::optional<std::vector<PixelBox>> changedSinceLast(const DrawList& frame, const Setup& setup) const;

    DrawList last_;
    Setup lastSetup_;
    bool known_ = false;
    // The boxes each recent frame changed against the one before it, newest first (nothing: all).
    std::deque<std::optional<std::vector<PixelBox>>> recent_;
};

// Adds a box to boxes that do not overlap, joining it with those it meets (and, past
// kMostBoxes, with the one that grows least), so they still do not overlap.
void addDisjoint(std::vector<PixelBox>& boxes, PixelBox box);

}  // namespace engine::detail
