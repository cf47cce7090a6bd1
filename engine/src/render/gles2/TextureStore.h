// GPU copies of pictures: small ones share atlas pages, large ones get a texture of their own.
// Pictures asked for ahead are decoded off the main thread and uploaded between frames, a few
// a frame, a large one in rows over several; the pictures a frame draws are all uploaded
// before its first draw. Pixels are premultiplied
// before upload and the decoded copy is dropped; a copy goes when its texture dies. A page
// emptied by a scene change is filled by the next scene before it can go.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Renderer.h"
#include "render/gles2/AtlasAllocator.h"
#include "render/gles2/PictureDecoder.h"
#include "render/gles2/PictureShape.h"

namespace engine::detail {

// Where a picture is on the GPU; v0 is its top row.
struct TextureRegion {
    GLuint texture = 0;  // 0: the picture could not be decoded and draws nothing
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // A texture of its own with every texel opaque: drawn at full opacity it needs no blending.
    bool opaque = false;
    // A texture of its own: where its picture has anything to draw.
    std::optional<PictureShape> shape;
};

class TextureStore {
public:
    // The first page is no smaller, however few pictures the first scene has.
    static constexpr int kSmallestPage = 256;

    TextureStore(TextureHolder& holder, PictureDecoder& decoder, int maxTextureSize);
    ~TextureStore();
    // The context went away with every copy: forget them without deleting; each picture is
    // uploaded again, decoded anew, when it is next asked for.
    void abandon();

    // The picture's GPU copy, uploaded now if it is not yet.
    const TextureRegion& regionFor(Texture& texture);
    // Starts decoding the picture ahead, unless it is uploaded or on its way. needed: the
    // coming frame draws it, so the next uploadPrepared waits for it.
    void prepare(Texture& texture, bool needed);
    // Uploads every needed picture and those decoded meanwhile; where no worker decodes, one
    // picture asked for ahead is decoded here on each call.
    void uploadPrepared();
    void release(Texture& texture);

    std::size_t textureCount() const;
    std::size_t textureBytes() const;
    // Pictures with a GPU copy.
    std::size_t pictureCount() const;
    // Changes with every upload and release: what a texture region shows may have changed.
    std::uint64_t contentStamp() const { return contentStamp_; }
    // Changes only when a picture leaves the GPU: an upload takes room (or a texture name) no
    // picture drawn before had, so what was drawn before still reads the same texels.
    std::uint64_t releases() const { return releases_; }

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
        bool uploaded = false;
        bool needed = false;
        std::shared_ptr<PictureDecoder::Job> job;  // decoding ahead
        // Going up in rows: the texture, the picture and the rows of it uploaded so far.
        GLuint partTexture = 0;
        DecodedPicture part;
        int rowsUp = 0;
    };

    Entry* entryOf(Texture& texture);
    Entry& add(Texture& texture);
    void finish(Entry& entry);
    void upload(Entry& entry, DecodedPicture picture);
    // Uploads the next rows of a large picture asked for ahead, about this many bytes.
    void uploadRows(Entry& entry, std::size_t bytes);
    void uploadRowsFrom(Entry& entry, int rows);
    bool placeOnPage(Entry& entry, const std::vector<std::uint8_t>& pixels);
    void sizeFirstPage(const std::vector<Entry*>& batch);
    void dropEmptyPages();
    void forget(Entry& entry);

    TextureHolder& holder_;
    PictureDecoder& decoder_;
    int pageSide_;
    int newPageSide_;  // the side of the next page made
    bool firstPageMade_ = false;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> pending_;  // prepared, not uploaded
    std::uint64_t contentStamp_ = 0;
    std::uint64_t releases_ = 0;
};

// A texture that clamps at its edges, RGBA of the given size, filtered linearly unless told.
// pixels nullptr leaves it unset.
GLuint createTexture(int width, int height, const void* pixels, GLint filter = GL_LINEAR);

}  // namespace engine::detail
