// The slide-in-from-top transition scene; the runtime drives it.
#include "engine/Runtime.h"

namespace engine {

// Makes an autoreleased transition that holds its own reference to the incoming scene until
// destroyed; null is refused up front, so the destructor checks only the outgoing scene.
SlideInFromTop* SlideInFromTop::create(float duration, Scene* incoming) {
    if (!incoming) {
        return nullptr;
    }
    SlideInFromTop* transition = new SlideInFromTop();
    transition->init();
    transition->duration_ = duration;
    incoming->retain();
    transition->incoming_ = incoming;
    transition->autorelease();
    return transition;
}

SlideInFromTop::~SlideInFromTop() {
    if (outgoing_) {
        outgoing_->release();
    }
    incoming_->release();
}

}  // namespace engine
