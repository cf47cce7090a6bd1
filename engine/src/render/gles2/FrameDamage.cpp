/*
 * Finds the pixel boxes in which a frame differs from what an older surface still shows. next()
 * compares the new draws with the stored ones, puts the result at the front of a short history,
 * stores the new draws, and joins the newest `age` entries into one set. Every entry is a step
 * between two consecutive frames, so the history holds good if each frame is passed in once, in
 * order, or forget() is called. An empty list means nothing changed, while nullopt means the whole
 * frame counts as changed.
 */
#include "render/gles2/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {
namespace {

// Frames a surface may be behind and still be brought up to date.
constexpr std::size_t kOldestAge = 3;
// Past this share of the frame, one whole draw is cheaper than many boxes.
constexpr double kMostShare = 0.7;

bool empty(const PixelBox& box) {
    return box.width <= 0 || box.height <= 0;
}

bool overlap(const PixelBox& a, const PixelBox& b) {
    // Strict comparisons: boxes sharing just an edge, such as x 0 to 10 and x 10 to 20, do not
    // overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

long long area(const PixelBox& box) {
    return (long long)box.width * box.height;
}

}  // namespace

void addDisjoint(std::vector<PixelBox>& boxes, PixelBox box) {
    if (empty(box)) return;
    // A joined box may reach others that neither part touched, so the search starts again; each
    // pass erases one box, so it ends.
    for (;;) {
        auto met = std::find_if(boxes.begin(), boxes.end(), [&](const PixelBox& b) { return overlap(b, box); });
        if (met == boxes.end() && boxes.size() >= FrameDamage::kMostBoxes) {
            met = std::min_element(boxes.begin(), boxes.end(), [&](const PixelBox& a, const PixelBox& b) {
                return area(enclosing(a, box)) - area(a) < area(enclosing(b, box)) - area(b);
            });
        }
        if (met == boxes.end()) break;
        box = enclosing(*met, box);
        boxes.erase(met);
    }
    boxes.push_back(box);
}

// Runs that draw alike, whatever their triangles (particles come and go within a run).
bool sameState(const Run& a, const Run& b) {
    return a.texture == b.texture && a.blend == b.blend && a.projection == b.projection && a.clip == b.clip &&
           a.filter == b.filter;
}

std::optional<std::vector<PixelBox>> FrameDamage::changedSinceLast(const DrawList& frame, const Setup& setup) const {
    if (!known_ || !(setup == lastSetup_)) return std::nullopt;
    std::vector<PixelBox> boxes;
    const PixelBox whole{0, 0, setup.width, setup.height};
    auto add = [&](const Run& run, const Vertex* corners) {
        const PixelBox bound = run.clip ? intersection(*run.clip, whole) : whole;
        addDisjoint(boxes, intersection(trianglePixels(corners, run.projection, setup.width, setup.height), bound));
    };
    auto addRun = [&](const DrawList& list, const Run& run) {
        // One or two vertices left over at the end form no triangle and are skipped.
        for (std::size_t i = 0; i + 3 <= run.count; i += 3) add(run, &list.vertices[run.first + i]);
    };
    // Runs alike at the start and at the end are paired; those between (a burst of particles
    // come or gone, a picture of another texture) count whole, the old and the new.
    const std::size_t nowRuns = frame.runs.size(), thenRuns = last_.runs.size();
    std::size_t head = 0, tail = 0;
    while (head < std::min(nowRuns, thenRuns) && sameState(frame.runs[head], last_.runs[head])) ++head;
    // Leaving out the head keeps a run from being paired twice. With A B before and A P B now,
    // head and tail are both 1 and P alone counts whole.
    while (tail < std::min(nowRuns, thenRuns) - head &&
           sameState(frame.runs[nowRuns - 1 - tail], last_.runs[thenRuns - 1 - tail])) {
        ++tail;
    }
    for (std::size_t r = head; r + tail < nowRuns; ++r) addRun(frame, frame.runs[r]);
    for (std::size_t r = head; r + tail < thenRuns; ++r) addRun(last_, last_.runs[r]);
    auto pair = [&](const Run& run, const Run& before) {
        for (std::size_t i = 0; i + 3 <= std::max(run.count, before.count); i += 3) {
            const Vertex* now = i + 3 <= run.count ? &frame.vertices[run.first + i] : nullptr;
            const Vertex* then = i + 3 <= before.count ? &last_.vertices[before.first + i] : nullptr;
            if (now && then && std::memcmp(now, then, 3 * sizeof(Vertex)) == 0) continue;
            if (now) add(run, now);
            if (then) add(before, then);
        }
    };
    for (std::size_t r = 0; r < head; ++r) pair(frame.runs[r], last_.runs[r]);
    for (std::size_t r = 0; r < tail; ++r) pair(frame.runs[nowRuns - 1 - r], last_.runs[thenRuns - 1 - r]);
    return boxes;
}

std::optional<std::vector<PixelBox>> FrameDamage::next(const DrawList& frame, const Setup& setup, int age,
                                                       bool overDrawn) {
    // The comparison reads last_, so it must come before last_ is replaced below.
    recent_.push_front(overDrawn ? std::nullopt : changedSinceLast(frame, setup));
    if (recent_.size() > kOldestAge) recent_.pop_back();
    last_ = frame;
    lastSetup_ = setup;
    known_ = true;
    if (age < 1 || std::size_t(age) > recent_.size()) return std::nullopt;
    std::vector<PixelBox> boxes;
    for (int i = 0; i < age; ++i) {
        // One unknown step within the age leaves the surface's difference unknown.
        if (!recent_[std::size_t(i)]) return std::nullopt;
        for (const PixelBox& box : *recent_[std::size_t(i)]) addDisjoint(boxes, box);
    }
    long long changed = 0;
    for (const PixelBox& box : boxes) changed += area(box);
    // The boxes are disjoint, so no pixel is counted twice. On a 100 by 100 frame, 8000 changed
    // pixels give nullopt and 6000 give boxes.
    if (double(changed) > kMostShare * double(setup.width) * double(setup.height)) return std::nullopt;
    return boxes;
}

void FrameDamage::forget() {
    // The next comparison then yields nullopt, and the emptied history rules out older ages too.
    known_ = false;
    recent_.clear();
    last_ = {};
}

}  // namespace engine::detail
