// Zooming and panning the play picture: two fingers pinch, one finger (or the mouse) drags,
// the wheel and the + - 0 keys zoom. Both copies show the same part of the scene, each in its
// own window; everything drawn on the picture is drawn through those windows.
#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "kit/ScreenKit.h"
#include "level/LevelKit.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"

namespace {

// One wheel notch or key press: three make 2x, six make 4x.
const float kNotch = std::cbrt(2.0f);

float distance(const engine::Vec2& a, const engine::Vec2& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Vec2 midpoint(const engine::Vec2& a, const engine::Vec2& b) {
    return (a + b) * 0.5f;
}

engine::Vec2 layerPoint(const engine::Node& layer, const engine::Vec2& viewPoint) {
    return layer.convertToNodeSpace(engine::Runtime::get().convertViewToGL(viewPoint));
}

const std::vector<engine::Pointer>& pointersDown() {
    return engine::Runtime::get().getInputDispatcher().getPointers();
}

}  // namespace

void SimpleLevel::listenForGestures() {
    engine::InputDispatcher& input = engine::Runtime::get().getInputDispatcher();
    engine::PointerListener* pointers = engine::PointerListener::create();
    pointers->onPointer = [this](long long id, engine::PointerPhase phase, const engine::Vec2& at) {
        onPointer(id, phase, at);
    };
    pointers->onWheel = [this](const engine::Vec2& at, float steps) { onWheel(at, steps); };
    input.addListenerWithSceneGraphPriority(pointers, this);
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onZoomKey(key); };
    input.addListenerWithSceneGraphPriority(keys, this);
}

void SimpleLevel::drawOnPicture(engine::Node* node) {
    if (node) {
        node->setViews(pictureviews);
    }
}

// The picture and what lies on it; the frames, bars, panels and the torch stay as they are.
void SimpleLevel::putNodesOnPicture() {
    for (engine::Node* node : {static_cast<engine::Node*>(levelbg), static_cast<engine::Node*>(Level_Object_04),
                               static_cast<engine::Node*>(Level_Object_05), static_cast<engine::Node*>(Level_Object_06),
                               static_cast<engine::Node*>(Level_Object_07), static_cast<engine::Node*>(Level32_Object_06),
                               static_cast<engine::Node*>(Level32_Object_03), static_cast<engine::Node*>(Level32_Object_05),
                               static_cast<engine::Node*>(Level32_Object_01), static_cast<engine::Node*>(Level32_Object_04),
                               static_cast<engine::Node*>(Level32_Object_07),
                               static_cast<engine::Node*>(Night_Mode_Find_Background),
                               static_cast<engine::Node*>(Night_Mode_Find_Backgroundfull),
                               static_cast<engine::Node*>(Cancel_Button)}) {
        drawOnPicture(node);
    }
    for (int i = 1; i <= kDifferences; ++i) {
        drawOnPicture(Mark_Icon_Up[i]);
        drawOnPicture(Mark_Icon_Down[i]);
    }
}

void SimpleLevel::showZoom() {
    *pictureviews = zoom.views();
}

// The decided level, the pause panel and the exit pop-up hold the picture still.
bool SimpleLevel::canZoom() const {
    return !levelDecided && !pauselayer->isVisible() && open_check == 0;
}

// The pinch measures from its start, so where the copy's edge held the picture back nothing is
// lost: the scene point it began on comes back under the fingers.
void SimpleLevel::startPinch() {
    const std::vector<engine::Pointer>& pointers = pointersDown();
    if (pointers.size() >= 2) {
        const engine::Vec2 first = layerPoint(*this, pointers[0].viewPoint);
        const engine::Vec2 second = layerPoint(*this, pointers[1].viewPoint);
        pinchheld = zoom.heldAt(midpoint(first, second));
        pinchscale = zoom.getScale();
        pinchgap = distance(first, second);
    }
}

bool SimpleLevel::isPointerInPlay(std::optional<long long> besides) const {
    for (const engine::Pointer& pointer : pointersDown()) {
        const std::optional<engine::Vec2> onPicture = zoom.toPicture(layerPoint(*this, pointer.downViewPoint));
        if (pointer.id != besides && (pointer.moved || (onPicture && isHit(levelbg, *onPicture)))) {
            return true;
        }
    }
    return false;
}

// The engine's record of the pointers is up to date when this is heard: a pointer going down
// is in it, one lifting no longer.
void SimpleLevel::onPointer(long long id, engine::PointerPhase phase, const engine::Vec2& viewPoint) {
    const std::vector<engine::Pointer>& pointers = pointersDown();
    if (phase == engine::PointerPhase::Down) {
        if (isPointerInPlay(id)) {
            touchGesture = true;
        }
        startPinch();
        return;
    }
    if (phase != engine::PointerPhase::Move) {
        startPinch();
        return;
    }
    auto pointer = std::find_if(pointers.begin(), pointers.end(), [id](const engine::Pointer& p) { return p.id == id; });
    if (pointer == pointers.end()) {
        return;
    }
    if (pointer->moved) {
        touchGesture = true;
    }
    const bool pinching = pointers.size() >= 2 && pointer - pointers.begin() < 2;
    if (!canZoom()) {
        startPinch();
        return;
    }
    if (pinching) {
        // The picture follows the two fingers' midpoint and grows as they part.
        const engine::Vec2 first = layerPoint(*this, pointers[0].viewPoint);
        const engine::Vec2 second = layerPoint(*this, pointers[1].viewPoint);
        const float gap = distance(first, second);
        if (pinchgap > 1.0f && gap > 1.0f) {
            zoom.hold(pinchheld, midpoint(first, second), pinchscale * gap / pinchgap);
            showZoom();
        }
    } else if (pointers.size() == 1 && touchGesture) {
        zoom.panBy(layerPoint(*this, viewPoint) - layerPoint(*this, pointer->previousViewPoint));
        showZoom();
    }
}

// Only over the picture (its two copies and the seam between them): the wheel over the top or
// the bottom bar is not meant for it.
void SimpleLevel::onWheel(const engine::Vec2& viewPoint, float steps) {
    const engine::Vec2 at = layerPoint(*this, viewPoint);
    const bool overPicture = at.y >= PictureZoom::kLowerCopy.getMinY() && at.y <= PictureZoom::kUpperCopy.getMaxY();
    if (canZoom() && overPicture && std::isfinite(steps)) {
        zoom.zoomAbout(at, std::pow(kNotch, std::clamp(steps, -12.0f, 12.0f)));
        showZoom();
    }
}

void SimpleLevel::onZoomKey(engine::KeyCode key) {
    if (!canZoom()) {
        return;
    }
    const engine::Vec2 middle(PictureZoom::kUpperCopy.getMidX(), PictureZoom::kUpperCopy.getMidY());
    switch (key) {
        case engine::KeyCode::Plus: zoom.zoomAbout(middle, kNotch); break;
        case engine::KeyCode::Minus: zoom.zoomAbout(middle, 1.0f / kNotch); break;
        case engine::KeyCode::Zero: zoom.reset(); break;
        default: return;
    }
    showZoom();
}

// A touch that found nothing costs a life only if it stayed a tap to its end, with play still
// open and no exit pop-up over it.
void SimpleLevel::onTouchEnded(engine::Touch* touch) {
    touchlocation = touchInNode(*this, *touch);
    if (!pendingMiss) {
        return;
    }
    pendingMiss = false;
    const bool tap = !touchGesture && touch->isTap();
    if (tap && levelscenevar == 0 && open_check == 0 && healthmanage >= 1) {
        wrongTouch(misspoint);
    }
}
