// The zoom's arithmetic: a layer point in a window is the window's middle plus the scale times
// its offset from the centre (the lower window's centre lies one copy offset lower).
#include "level/PictureZoom.h"

#include <algorithm>
#include <cmath>

namespace {

// Added to a lower-copy point it gives the matching upper-copy point; subtracted, it goes the
// other way.
const engine::Vec2 kDown{0.0f, PictureZoom::kCopyOffset};

engine::Vec2 middleOf(const engine::Rect& r) {
    return {r.getMidX(), r.getMidY()};
}

// Into [low, high] of two bounds given in either order.
float between(float value, float a, float b) {
    // std::clamp needs its low bound first, and bringIntoView's bounds swap order when the box is
    // larger than the visible part.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

// Room left around a difference brought into view.
constexpr float kViewMargin = 24.0f;

engine::Vec2 clampInto(const engine::Rect& r, const engine::Vec2& p) {
    return {std::clamp(p.x, r.getMinX(), r.getMaxX()), std::clamp(p.y, r.getMinY(), r.getMaxY())};
}

// The window a layer point belongs to: the one it lies in, else the nearer.
bool inUpperWindow(const engine::Vec2& p) {
    // Only height counts. In the gap from 507 to 515, y = 510 is 5 from the upper window and 3
    // from the lower, so it goes to the lower; a tie at 511 goes to the upper.
    const float toUpper = std::max(PictureZoom::kUpperCopy.getMinY() - p.y, 0.0f);
    const float toLower = std::max(p.y - PictureZoom::kLowerCopy.getMaxY(), 0.0f);
    return toUpper <= toLower;
}

}  // namespace

void PictureZoom::reset() {
    scale_ = kLeast;
    centre_ = middleOf(kUpperCopy);
}

void PictureZoom::zoomAbout(const engine::Vec2& layerPoint, float factor) {
    // A zero, negative or NaN factor is ignored. heldAt reads the old scale before hold replaces
    // it, which keeps the point in place.
    if (factor > 0.0f) {
        hold(heldAt(layerPoint), layerPoint, scale_ * factor);
    }
}

engine::Vec2 PictureZoom::heldAt(const engine::Vec2& layerPoint) const {
    const engine::Rect& window = inUpperWindow(layerPoint) ? kUpperCopy : kLowerCopy;
    // With the scale at 2 and the centre at (384, 720), the layer point (484, 720) lies 100 right
    // of the middle and gives (434, 720).
    return centre_ + (clampInto(window, layerPoint) - middleOf(window)) * (1.0f / scale_);
}

void PictureZoom::hold(const engine::Vec2& upperPoint, const engine::Vec2& layerPoint, float scale) {
    // The clamp below would let a NaN through, and it would then spoil the centre and every later
    // conversion.
    if (!std::isfinite(scale)) {
        return;
    }
    const engine::Rect& window = inUpperWindow(layerPoint) ? kUpperCopy : kLowerCopy;
    scale_ = std::clamp(scale, kLeast, kMost);
    // This is heldAt solved for the centre, so it must use the scale after clamping.
    centre_ = upperPoint - (clampInto(window, layerPoint) - middleOf(window)) * (1.0f / scale_);
    clampCentre();
}

void PictureZoom::panBy(const engine::Vec2& delta) {
    // The centre moves against the finger: at 2x a drag of 10 to the right moves it 5 to the left.
    centre_ = centre_ - delta * (1.0f / scale_);
    clampCentre();
}

void PictureZoom::bringIntoView(const engine::Rect& box) {
    engine::Rect upperBox(box.getMinX() - kViewMargin, box.getMinY() - kViewMargin,
                          box.size.width + 2 * kViewMargin, box.size.height + 2 * kViewMargin);
    if (!inUpperWindow(middleOf(box))) {
        upperBox.origin = upperBox.origin + kDown;
    }
    // An 80 by 80 box grows to 128 by 128 with its margins and fits up to about 3.2x, so 4x drops
    // to 3.2x while 2x stays.
    const float fits = std::min(kUpperCopy.size.width / std::max(upperBox.size.width, 1.0f),
                                kUpperCopy.size.height / std::max(upperBox.size.height, 1.0f));
    scale_ = std::clamp(std::min(scale_, fits), kLeast, kMost);
    const float halfW = kUpperCopy.size.width * 0.5f / scale_;
    const float halfH = kUpperCopy.size.height * 0.5f / scale_;
    // The centre moves no further than the box requires, and not at all when the box is already in
    // view.
    centre_.x = between(centre_.x, upperBox.getMaxX() - halfW, upperBox.getMinX() + halfW);
    centre_.y = between(centre_.y, upperBox.getMaxY() - halfH, upperBox.getMinY() + halfH);
    clampCentre();
}

// The window never shows beyond the copy.
void PictureZoom::clampCentre() {
    const float halfW = kUpperCopy.size.width * 0.5f / scale_;
    const float halfH = kUpperCopy.size.height * 0.5f / scale_;
    // At 1x both bounds are 384, which pins the centre; at 2x it may range from 192 to 576. A
    // scale below kLeast would turn the bounds around.
    centre_.x = std::clamp(centre_.x, kUpperCopy.getMinX() + halfW, kUpperCopy.getMaxX() - halfW);
    centre_.y = std::clamp(centre_.y, kUpperCopy.getMinY() + halfH, kUpperCopy.getMaxY() - halfH);
}

std::optional<engine::Vec2> PictureZoom::toPicture(const engine::Vec2& layerPoint) const {
    if (!isZoomed()) {
        return layerPoint;
    }
    for (const bool upper : {true, false}) {
        const engine::Rect& window = upper ? kUpperCopy : kLowerCopy;
        if (window.containsPoint(layerPoint)) {
            // A touch in the lower window yields a point of the lower copy, unlike heldAt, which
            // answers in the upper one.
            const engine::Vec2 centre = upper ? centre_ : centre_ - kDown;
            return centre + (layerPoint - middleOf(window)) * (1.0f / scale_);
        }
    }
    return std::nullopt;
}

engine::Vec2 PictureZoom::toLayer(const engine::Vec2& picturePoint) const {
    for (const bool upper : {true, false}) {
        const engine::Rect& window = upper ? kUpperCopy : kLowerCopy;
        if (window.containsPoint(picturePoint)) {
            const engine::Vec2 centre = upper ? centre_ : centre_ - kDown;
            return clampInto(window, middleOf(window) + (picturePoint - centre) * scale_);
        }
    }
    return picturePoint;
}

engine::NodeViews PictureZoom::views() const {
    if (!isZoomed()) {
        return {};
    }
    engine::NodeViews views;
    for (const bool upper : {true, false}) {
        const engine::Rect& window = upper ? kUpperCopy : kLowerCopy;
        const engine::Vec2 centre = upper ? centre_ : centre_ - kDown;
        engine::Transform t;
        t.a = t.d = scale_;
        // The shift puts the centre on the window's middle: at 2x with centre x 300 it is 384 -
        // 600 = -216, and 300 maps to 384.
        const engine::Vec2 shift = middleOf(window) - centre * scale_;
        t.tx = shift.x;
        t.ty = shift.y;
        views.push_back({t, window});
    }
    return views;
}
