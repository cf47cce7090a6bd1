// The view: the device frame and how design units map onto it.
#include <algorithm>

#include "engine/Runtime.h"

namespace engine {

namespace {

// Fits a design area into the device frame and converts points between the two. Any change of
// frame or design size goes through updateScale(), which sets the scales and offset that the
// viewport and both point conversions read. View points have y growing downwards, world points
// upwards. The default frame size is copied at creation, so changing it later leaves existing
// views alone.
SurfaceAttributes gSurfaceAttributes;
Size gDefaultFrameSize;

}  // namespace

View* View::create(const std::string& name) {
    View* view = new View();
    view->name_ = name;
    view->frame_ = gDefaultFrameSize;
    view->updateScale();
    view->autorelease();
    return view;
}

void View::setSurfaceAttributes(const SurfaceAttributes& attributes) {
    gSurfaceAttributes = attributes;
}

SurfaceAttributes View::getSurfaceAttributes() {
    return gSurfaceAttributes;
}

void View::setDefaultFrameSize(const Size& size) {
    gDefaultFrameSize = size;
}

void View::setFrameSize(const Size& size) {
    frame_ = size;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, FitPolicy policy) {
    design_ = Size(width, height);
    hasDesign_ = width > 0.0f && height > 0.0f;
    policy_ = policy;
    updateScale();
}

Size View::getDesignResolutionSize() const {
    return hasDesign_ ? design_ : frame_;
}

void View::updateScale() {
    // Without a usable design or frame the mapping stays at scale 1 and offset 0, so viewToWorld()
    // never divides by a zero left here.
    scaleX_ = scaleY_ = 1.0f;
    offset_ = Vec2();
    if (!hasDesign_ || frame_.width <= 0.0f || frame_.height <= 0.0f) {
        return;
    }
    scaleX_ = frame_.width / design_.width;
    scaleY_ = frame_.height / design_.height;
    if (policy_ != FitPolicy::ExactFit) {
        // Frame 800x600 with design 400x400 gives scales 2 and 1.5: ShowAll takes 1.5 (600x600,
        // offset 100,0), other uniform policies take 2 (800x800, offset 0,-100).
        const float uniform = policy_ == FitPolicy::ShowAll ? std::min(scaleX_, scaleY_) : std::max(scaleX_, scaleY_);
        scaleX_ = scaleY_ = uniform;
        // The design area is centred in the frame (letterboxed or cropped).
        offset_ = Vec2((frame_.width - design_.width * uniform) * 0.5f, (frame_.height - design_.height * uniform) * 0.5f);
    }
}

Rect View::getViewportRect() const {
    const Size design = getDesignResolutionSize();
    const float width = design.width * scaleX_;
    const float height = design.height * scaleY_;
    // offset_.y counts from the top of the frame; the subtraction turns it into a distance from
    // the bottom.
    return Rect(offset_.x, frame_.height - offset_.y - height, width, height);
}

Vec2 View::viewToWorld(const Vec2& viewPoint) const {
    const float designHeight = getDesignResolutionSize().height;
    return Vec2((viewPoint.x - offset_.x) / scaleX_, designHeight - (viewPoint.y - offset_.y) / scaleY_);
}

Vec2 View::worldToView(const Vec2& worldPoint) const {
    const float designHeight = getDesignResolutionSize().height;
    return Vec2(worldPoint.x * scaleX_ + offset_.x, (designHeight - worldPoint.y) * scaleY_ + offset_.y);
}

}  // namespace engine
