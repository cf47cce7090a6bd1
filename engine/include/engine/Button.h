// Button widgets: a picture that takes the touches landing on it and reports them to a handler.
#pragma once

#include <functional>
#include <string>

#include "engine/Sprite.h"

namespace engine {

class TouchListener;

// Shows its normal picture (a sprite); its input listener is registered when it enters the scene.
class Button : public Sprite {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchHandler = std::function<void(Button* sender, TouchEventType type)>;

    // Never nullptr. The pressed and disabled pictures may be empty; a button whose picture is
    // missing has size 0 and so no area.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");

    void addTouchEventListener(const TouchHandler& handler) { handler_ = handler; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // True when a world point lies in the button's content rectangle.
    bool hitTest(const Vec2& worldPoint) const;
    const std::string& getNormalFile() const { return normalFile_; }
    bool isPressed() const { return pressed_; }

    void onEnter() override;
    void onExit() override;
    ~Button() override;

protected:
    Button() = default;

private:
    void setPressed(bool pressed);
    void report(TouchEventType type);

    TouchHandler handler_;
    std::string normalFile_;
    std::string pressedFile_;
    std::string disabledFile_;
    bool touchEnabled_ = true;
    bool pressed_ = false;
    TouchListener* listener_ = nullptr;  // retained while running
};

}  // namespace engine
