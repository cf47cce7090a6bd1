// Touches and the listener factories.
#include "engine/Input.h"
#include "engine/Runtime.h"

namespace engine {

Vec2 Touch::getLocation() const {
    // Converted anew on each call; the touch itself keeps only view coordinates.
    return Runtime::get().convertViewToGL(view_);
}

TouchListener* TouchListener::create() {
    TouchListener* listener = new TouchListener();
    // One reference is released at the next drain, so whoever keeps the listener must retain it
    // before then, as registering it with InputDispatcher does.
    listener->autorelease();
    return listener;
}

KeyListener* KeyListener::create() {
    KeyListener* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

PointerListener* PointerListener::create() {
    PointerListener* listener = new PointerListener();
    listener->autorelease();
    return listener;
}

}  // namespace engine
