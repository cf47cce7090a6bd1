// Places rectangles on a square page in shelves (rows of the height of their tallest entry),
// and reuses the place of a freed rectangle for one that fits in it.
#pragma once

#include <optional>
#include <vector>

namespace engine::detail {

struct PageSlot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class AtlasAllocator {
public:
    explicit AtlasAllocator(int side) : side_(side) {}

    // nullopt when the page has no room for it.
    std::optional<PageSlot> allocate(int width, int height);
    void free(const PageSlot& slot);
    // Slots handed out and not freed.
    int liveCount() const { return live_; }
    int side() const { return side_; }

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };
    int side_;
    int live_ = 0;
    std::vector<Shelf> shelves_;
    std::vector<PageSlot> freed_;
};

}  // namespace engine::detail
