// Shared timing rules of actions and timers.
#pragma once

namespace engine::detail {

// Frame times are floats: sixty steps of 1/60 s must finish a 1 s wait on the sixtieth frame.
constexpr double kTimeEpsilon = 1e-4;

// The most steps an action reports quiet at once: a long wait is looked at again after this.
constexpr long long kMostQuietSteps = 4096;

template <class T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine::detail
