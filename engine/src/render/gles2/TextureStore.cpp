/*
 * Turns decoded pictures into textures and tells the renderer where each one lies. The first
 * request for a picture goes from regionFor through upload, which premultiplies the pixels and
 * then tries a shared page before giving the picture its own texture; later requests read the
 * entry back through the handle kept on the texture. Release runs the other way, freeing the page
 * slot or the own texture, and a page goes with its last picture. Uploads and releases both
 * advance the content stamp.
 */
#include "render/gles2/TextureStore.h"

#include <algorithm>
#include <cstring>

#include "engine/Sprite.h"

namespace engine::detail {
namespace {

// A picture on a page has a one-pixel border copied from its edge, so linear filtering at its
// rim never reads a neighbour.
constexpr int kBorder = 1;

// Clamping the source position repeats the edge texels, corners included: a picture 3 wide becomes
// 5 wide and reads columns 0, 0, 1, 2, 2. Width and height must be at least 1, or the clamp has no
// valid range.
std::vector<std::uint8_t> withBorder(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    std::vector<std::uint8_t> out(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - kBorder, 0, height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - kBorder, 0, width - 1);
            std::memcpy(&out[(std::size_t(y) * w + x) * 4], &rgba[(std::size_t(sy) * width + sx) * 4], 4);
        }
    }
    return out;
}

}  // namespace

// Each channel times alpha over 255, rounded, in the shift-and-add form that equals
// (c * a + 127) / 255 for every byte pair and that compilers vectorise.
bool premultiplyAlpha(std::vector<std::uint8_t>& rgba) {
    const std::size_t pixels = rgba.size() / 4;
    std::uint8_t* p = rgba.data();
    // Stays 255 only while each alpha seen is 255, since a lower one clears a bit for good. An
    // empty buffer therefore counts as opaque.
    std::uint32_t allAlpha = 255;
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        const std::uint32_t a = p[3];
        allAlpha &= a;
        const auto scaled = [a](std::uint32_t c) {
            // For c = 200 and a = 128, v is 25728; adding v >> 8 = 100 gives 25828, and the final
            // shift yields 100, the rounded value of 100.39.
            const std::uint32_t v = c * a + 128;
            return std::uint8_t((v + (v >> 8)) >> 8);
        };
        p[0] = scaled(p[0]);
        p[1] = scaled(p[1]);
        p[2] = scaled(p[2]);
    }
    return allAlpha == 255;
}

GLuint createTexture(int width, int height, const void* pixels, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed, but alignment is context state: at 8, a row of 3 pixels, 12 bytes,
    // would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

TextureStore::TextureStore(TextureHolder& holder, int maxTextureSize)
    : holder_(holder), pageSide_(std::min(2048, maxTextureSize)) {}

TextureStore::~TextureStore() {
    for (auto& entry : entries_) {
        // The texture may outlive the store, so its handle must not keep pointing at an entry
        // about to be freed.
        entry->texture->setRendererHandle(nullptr, 0);
        // A picture on a page only borrows the page's texture name, which is deleted once, with
        // the page.
        if (!entry->page && entry->region.texture) glDeleteTextures(1, &entry->region.texture);
    }
    for (auto& page : pages_)
        if (page->texture) glDeleteTextures(1, &page->texture);
}

void TextureStore::abandon() {
    for (auto& entry : entries_) entry->region.texture = 0;
    for (auto& page : pages_) page->texture = 0;
}

const TextureRegion& TextureStore::regionFor(Texture& texture) {
    if (texture.getRendererHolder() == &holder_) return reinterpret_cast<const Entry*>(texture.getRendererHandle())->region;
    static const TextureRegion nothing;
    // Held by another renderer: not ours to draw.
    if (texture.getRendererHolder()) return nothing;
    auto entry = std::make_unique<Entry>();
    entry->texture = &texture;
    std::vector<std::uint8_t> pixels = texture.takePixels();
    // Without pixels the entry is still registered with texture 0, so later calls return that
    // empty region and don't try again.
    if (!pixels.empty()) upload(*entry, std::move(pixels));
    // The handle is the entry's address. Entries are held by pointer, so it stays valid when the
    // vector grows, until the picture is released.
    texture.setRendererHandle(&holder_, reinterpret_cast<std::uintptr_t>(entry.get()));
    entries_.push_back(std::move(entry));
    return entries_.back()->region;
}

void TextureStore::upload(Entry& entry, std::vector<std::uint8_t> pixels) {
    ++contentStamp_;
    const bool opaque = premultiplyAlpha(pixels);
    const int width = entry.texture->getPixelsWide(), height = entry.texture->getPixelsHigh();
    const bool small = width <= kLargestAtlasPicture && height <= kLargestAtlasPicture;
    // A small picture can still fail to fit: one 512 wide needs 514 with its border, too much for
    // a page of 512. It then gets its own texture.
    if (small && placeOnPage(entry, pixels)) return;
    entry.region = {createTexture(width, height, pixels.data()), 0.0f, 0.0f, 1.0f, 1.0f, opaque};
    entry.ownBytes = std::size_t(width) * std::size_t(height) * 4;
}

bool TextureStore::placeOnPage(Entry& entry, const std::vector<std::uint8_t>& pixels) {
    const int width = entry.texture->getPixelsWide(), height = entry.texture->getPixelsHigh();
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    std::optional<PageSlot> slot;
    Page* page = nullptr;
    for (auto& candidate : pages_) {
        // The first page with room wins, in order of creation.
        if ((slot = candidate->slots.allocate(w, h))) {
            page = candidate.get();
            break;
        }
    }
    if (!page) {
        auto fresh = std::make_unique<Page>(Page{createTexture(pageSide_, pageSide_, nullptr), AtlasAllocator(pageSide_)});
        slot = fresh->slots.allocate(w, h);
        // A fresh page that cannot hold the picture never will, so it is dropped before the entry
        // has been touched.
        if (!slot) {
            glDeleteTextures(1, &fresh->texture);
            return false;
        }
        page = fresh.get();
        pages_.push_back(std::move(fresh));
    }
    const std::vector<std::uint8_t> bordered = withBorder(pixels, width, height);
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bordered.data());
    const float side = float(pageSide_);
    entry.page = page;
    entry.slot = *slot;
    // The region leaves the border out: 100 pixels at slot x 0 on a 2048 page span u from 1/2048
    // to 101/2048. The opaque flag stays false for pictures on pages.
    entry.region = {page->texture, float(slot->x + kBorder) / side, float(slot->y + kBorder) / side,
                    float(slot->x + kBorder + width) / side, float(slot->y + kBorder + height) / side};
    return true;
}

void TextureStore::release(Texture& texture) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->texture == &texture; });
    if (it == entries_.end()) return;
    // Must come before the erase, which destroys the entry being read.
    forget(**it);
    entries_.erase(it);
}

void TextureStore::forget(Entry& entry) {
    ++contentStamp_;
    if (!entry.page) {
        if (entry.region.texture) glDeleteTextures(1, &entry.region.texture);
        return;
    }
    entry.page->slots.free(entry.slot);
    // Other pictures still use this page.
    if (entry.page->slots.liveCount() > 0) return;
    auto page = std::find_if(pages_.begin(), pages_.end(), [&](const auto& p) { return p.get() == entry.page; });
    glDeleteTextures(1, &(*page)->texture);
    pages_.erase(page);
}

std::size_t TextureStore::textureCount() const {
    std::size_t own = 0;
    for (const auto& entry : entries_) own += !entry->page && entry->region.texture;
    return own + pages_.size();
}

std::size_t TextureStore::textureBytes() const {
    // Pages count at full size however little of them is filled, 16777216 bytes for a side of
    // 2048; pictures on them add 0 own bytes.
    std::size_t bytes = pages_.size() * std::size_t(pageSide_) * std::size_t(pageSide_) * 4;
    for (const auto& entry : entries_) bytes += entry->ownBytes;
    return bytes;
}

}  // namespace engine::detail
