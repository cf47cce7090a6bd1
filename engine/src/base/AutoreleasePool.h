// The pool of objects to release after the current frame.
#pragma once

#include <vector>

namespace engine {

class RefCounted;

namespace detail {

class AutoreleasePool {
public:
    static AutoreleasePool& get();
    void add(RefCounted* object) { objects_.push_back(object); }
    // Releases until empty: releasing an object may autorelease others.
    void drain();
    ~AutoreleasePool();

private:
    AutoreleasePool() = default;
    std::vector<RefCounted*> objects_;
};

}  // namespace detail
}  // namespace engine
