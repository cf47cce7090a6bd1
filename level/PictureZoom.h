// The play picture's zoom and pan: one scale and one centre for both copies of the scene, so
// the upper and the lower copy always show the same part of it, each inside its own window.
// Points are in the play layer's space (design points at 1x); the centre is a point of the
// upper copy.
#pragma once

#include <optional>

#include "engine/Math.h"
#include "engine/Node.h"

class PictureZoom {
public:
    static constexpr float kLeast = 1.0f;
    static constexpr float kMost = 4.0f;
    // The two copies' windows: full width, 410 high, the lower one 418 below the upper one.
    static constexpr engine::Rect kUpperCopy{0.0f, 515.0f, 768.0f, 410.0f};
    static constexpr float kCopyOffset = 418.0f;
    static constexpr engine::Rect kLowerCopy{0.0f, 515.0f - 418.0f, 768.0f, 410.0f};

    float getScale() const { return scale_; }
    // The upper copy's point at the middle of its window.
    engine::Vec2 getCentre() const { return centre_; }
    bool isZoomed() const { return scale_ > kLeast; }

    // Back to 1x, the whole picture in view.
    void reset();
    // Multiplies the scale by factor (kept within 1x..4x), keeping the picture point under the
    // layer point where it is; a point between the windows counts as the nearer window's edge.
    void zoomAbout(const engine::Vec2& layerPoint, float factor);
    // The upper copy's point shown at a layer point (in the nearer window).
    engine::Vec2 heldAt(const engine::Vec2& layerPoint) const;
    // Shows a point of the upper copy at a layer point, at a scale, as near as the copy allows
    // (a pinch holds the point it began on under the fingers).
    void hold(const engine::Vec2& upperPoint, const engine::Vec2& layerPoint, float scale);
    // Moves the picture with a finger that moved by delta (layer units).
    void panBy(const engine::Vec2& delta);
    // Pans, and zooms out if it must, so the box (a picture rectangle in either copy) is in view.
    void bringIntoView(const engine::Rect& box);

    // The picture point shown at a layer point; at 1x the point itself. While zoomed, a point
    // outside both windows shows no picture.
    std::optional<engine::Vec2> toPicture(const engine::Vec2& layerPoint) const;
    // Where a picture point is shown: through the window of the copy it lies in, at the
    // window's edge when it is out of view; a point in neither copy as it lies.
    engine::Vec2 toLayer(const engine::Vec2& picturePoint) const;
    // The two views that show the picture's nodes: none at 1x, where they are drawn as placed.
    engine::NodeViews views() const;

private:
    void clampCentre();

    float scale_ = kLeast;
    engine::Vec2 centre_{kUpperCopy.getMidX(), kUpperCopy.getMidY()};
};
