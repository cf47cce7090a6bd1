#include "render/gles2/AtlasAllocator.h"

namespace engine::detail {

std::optional<PageSlot> AtlasAllocator::allocate(int width, int height) {
    if (width <= 0 || height <= 0 || width > side_ || height > side_) return std::nullopt;
    // The smallest freed place it fits in keeps larger ones for larger pictures.
    auto best = freed_.end();
    for (auto it = freed_.begin(); it != freed_.end(); ++it) {
        if (it->width >= width && it->height >= height &&
            (best == freed_.end() || it->width * it->height < best->width * best->height))
            best = it;
    }
    if (best != freed_.end()) {
        const PageSlot slot{best->x, best->y, best->width, best->height};
        freed_.erase(best);
        ++live_;
        return slot;
    }
    // A shelf not much taller than the picture, else a new shelf.
    for (Shelf& shelf : shelves_) {
        if (height <= shelf.height && height * 4 >= shelf.height * 3 && shelf.usedWidth + width <= side_) {
            const PageSlot slot{shelf.usedWidth, shelf.y, width, shelf.height};
            shelf.usedWidth += width;
            ++live_;
            return slot;
        }
    }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + height > side_) return std::nullopt;
    shelves_.push_back({top, height, width});
    ++live_;
    return PageSlot{0, top, width, height};
}

void AtlasAllocator::free(const PageSlot& slot) {
    freed_.push_back(slot);
    --live_;
}

}  // namespace engine::detail
