// Buttons: sprites that take the touches landing on them and report them to a handler.
#include "engine/Button.h"

#include "engine/Input.h"
#include "engine/Runtime.h"

namespace engine {

// The result is autoreleased, so a caller that keeps it must retain it.
Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    Button* button = new Button();
    button->init();
    button->normalFile_ = normalImage;
    button->pressedFile_ = pressedImage;
    button->disabledFile_ = disabledImage;
    button->setTexture(normalImage);
    button->autorelease();
    return button;
}

// Covers a button destroyed with its listener still registered; the callbacks capture this and
// must not outlive it.
Button::~Button() {
    if (listener_) {
        Runtime::get().getInputDispatcher().removeListener(listener_);
        listener_->release();
    }
}

bool Button::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // A button without an area takes no touch, even at its own origin.
    if (size.width <= 0.0f || size.height <= 0.0f) {
        return false;
    }
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

void Button::onEnter() {
    Sprite::onEnter();
    // Entering again keeps the existing listener instead of registering a second one.
    if (listener_) {
        return;
    }
    listener_ = TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch) {
        // The enabled and visible tests apply only here; the later callbacks do not repeat them.
        if (!touchEnabled_ || !isVisibleOnScreen() || !hitTest(touch->getLocation())) {
            return false;
        }
        setPressed(true);
        report(TouchEventType::Began);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch) {
        // Sliding off the button shows the normal picture and sliding back presses it again; Moved
        // is reported either way.
        setPressed(hitTest(touch->getLocation()));
        report(TouchEventType::Moved);
    };
    listener_->onTouchEnded = [this](Touch* touch) {
        // Cleared before reporting, so that if the handler removes the button, onExit finds it
        // unpressed and does not add a Cancelled.
        setPressed(false);
        report(hitTest(touch->getLocation()) ? TouchEventType::Ended : TouchEventType::Cancelled);
    };
    listener_->onTouchCancelled = [this](Touch*) {
        setPressed(false);
        report(TouchEventType::Cancelled);
    };
    Runtime::get().getInputDispatcher().addListenerWithSceneGraphPriority(listener_, this);
}

void Button::onExit() {
    if (listener_) {
        Runtime::get().getInputDispatcher().removeListener(listener_);
        listener_->release();
        // Cleared so that the destructor does not release it twice and the next onEnter makes a
        // new one.
        listener_ = nullptr;
        // A touch held on a button whose scene goes away ends as cancelled.
        if (pressed_) {
            setPressed(false);
            report(TouchEventType::Cancelled);
        }
    }
    Sprite::onExit();
}

void Button::setPressed(bool pressed) {
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    // Without a pressed picture the normal one stays up, though pressed_ still changes.
    if (!pressedFile_.empty()) {
        setTexture(pressed ? pressedFile_ : normalFile_);
    }
}

void Button::report(TouchEventType type) {
    if (!handler_) {
        return;
    }
    // The handler may remove this button; keep it alive until the call returns.
    retain();
    // Called through a copy, so the handler may replace handler_ without destroying the function
    // that is running.
    const TouchHandler handler = handler_;
    handler(this, type);
    release();
}

}  // namespace engine
