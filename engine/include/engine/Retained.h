// A member pointer that keeps its reference-counted object alive while it holds it, so a node
// the scene graph has already dropped (a finished burst, a trail that removed itself) never
// leaves it dangling.
#pragma once

namespace engine {

template <class T>
class Retained {
public:
    Retained() = default;
    Retained(const Retained&) = delete;
    Retained& operator=(const Retained&) = delete;
    ~Retained() { reset(); }

    Retained& operator=(T* object) {
        if (object) {
            object->retain();
        }
        reset();
        object_ = object;
        return *this;
    }
    void reset() {
        if (T* old = object_) {
            object_ = nullptr;
            old->release();
        }
    }

    T* get() const { return object_; }
    operator T*() const { return object_; }
    T* operator->() const { return object_; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
