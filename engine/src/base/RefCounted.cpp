// Intrusive reference counting and the autorelease pool.
#include "engine/RefCounted.h"

#include "base/Assert.h"
#include "base/AutoreleasePool.h"

namespace engine {

RefCounted::~RefCounted() = default;

void RefCounted::release() {
    // The count is checked before it drops, so a count already at zero is never decremented and
    // deleted again.
    if (!ENGINE_EXPECT(refCount_ > 0, "release() of an object that was already freed")) {
        return;
    }
    if (--refCount_ == 0) {
        delete this;
    }
}

RefCounted* RefCounted::autorelease() {
    // The pool releases the object once for each entry, so each call here gives up one reference
    // at the next drain.
    detail::AutoreleasePool::get().add(this);
    return this;
}

void drainAutoreleasePool() {
    detail::AutoreleasePool::get().drain();
}

namespace detail {

AutoreleasePool& AutoreleasePool::get() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<RefCounted*> batch;
        // A release can run a destructor that autoreleases more objects. Swapping keeps this
        // loop's vector unchanged, and the outer loop picks up the newcomers.
        batch.swap(objects_);
        for (RefCounted* object : batch) {
            object->release();
        }
    }
}

AutoreleasePool::~AutoreleasePool() {
    drain();
}

}  // namespace detail
}  // namespace engine
