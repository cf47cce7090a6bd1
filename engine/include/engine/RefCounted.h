// Intrusive reference counting. The scene graph retains its nodes; factories hand out
// autoreleased objects that are released at the end of the frame unless something retained them.
#pragma once

namespace engine {

class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    void retain() { ++refCount_; }
    // Deletes the object when the count reaches zero.
    void release();
    // Releases once when the runtime drains its pool after the current frame (or drainAutoreleasePool()).
    RefCounted* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    RefCounted() = default;

private:
    unsigned refCount_ = 1;
};

// Releases every object autoreleased since the last drain.
void drainAutoreleasePool();

}  // namespace engine
