// GPU copies of pictures: small ones share atlas pages, large ones get a texture of their own.
// Pixels are premultiplied on upload and the decoded copy is dropped; a copy goes when its
// texture dies, and a page when its last picture goes.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "render/gles2/AtlasAllocator.h"

namespace engine::detail {

// Where a picture is on the GPU; v0 is its top row.
struct TextureRegion {
    GLuint texture = 0;  // 0: the picture could not be decoded and draws nothing
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // A texture of its own with every texel opaque: drawn at full opacity it needs no blending.
    bool opaque = false;
};

// Premultiplies straight-alpha RGBA in place; true when every pixel is opaque.
bool premultiplyAlpha(std::vector<std::uint8_t>& rgba);

class TextureStore {
public:
    // Pictures up to this side share pages.
    static constexpr int kLargestAtlasPicture = 512;

    TextureStore(TextureHolder& holder, int maxTextureSize);
    ~TextureStore();
    // The context went away with every copy: forget them without deleting; each picture is
    // uploaded again, decoded anew, when it is next drawn.
    void abandon();

    // The picture's GPU copy, uploaded on first use.
    const TextureRegion& regionFor(Texture& texture);
    void release(Texture& texture);

    std::size_t textureCount() const;
    std::size_t textureBytes() const;
    std::size_t pictureCount() const { return entries_.size(); }
    // Changes with every upload and release: what a texture region shows may have changed.
    std::uint64_t contentStamp() const { return contentStamp_; }

private:
    struct Page {
        GLuint texture = 0;
        AtlasAllocator slots;
    };
    struct Entry {
        Texture* texture = nullptr;
        TextureRegion region;
        Page* page = nullptr;  // nullptr: a texture of its own
        PageSlot slot;
        std::size_t ownBytes = 0;
    };

    void upload(Entry& entry, std::vector<std::uint8_t> pixels);
    bool placeOnPage(Entry& entry, const std::vector<std::uint8_t>& pixels);
    void forget(Entry& entry);

    TextureHolder& holder_;
    int pageSide_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t contentStamp_ = 0;
};

// A texture that clamps at its edges, RGBA of the given size, filtered linearly unless told.
GLuint createTexture(int width, int height, const void* pixels, GLint filter = GL_LINEAR);

}  // namespace engine::detail
