/*
 * Puts decoded pictures into GL textures, either packed on shared pages or in textures of their
 * own, and hands out the region where each one lies. prepare() starts a decode and queues an entry
 * on pending_; uploadPrepared() then chooses what goes up in this frame. Uploads end in finish(),
 * whether they come from there, from the row by row path or from regionFor(), which does not wait
 * for a frame's turn. release() gives back the slot or texture, and a page left empty can be
 * refilled before dropEmptyPages() deletes it.
 */
#include "render/gles2/TextureStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/Sprite.h"
#include "render/gles2/PicturesAhead.h"

namespace engine::detail {
namespace {

// A picture on a page has a one-pixel border copied from its edge, so linear filtering at its
// rim never reads a neighbour.
constexpr int kBorder = 1;

// Pictures asked for ahead go up a few a frame, so the frames of the scene still shown keep
// their pace.
constexpr std::size_t kAheadBytesPerFrame = 2u << 20;

// Clamping the source coordinates repeats the edge, corners included: a 2 x 1 picture becomes 4 x
// 3, every row reading columns 0, 0, 1, 1 of row 0. Width and height must be at least 1, or the
// clamp's range is invalid.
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

// Null pixels only reserve storage, whose contents are undefined until glTexSubImage2D fills it.
// The new texture is left bound.
GLuint createTexture(int width, int height, const void* pixels, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

TextureStore::TextureStore(TextureHolder& holder, PictureDecoder& decoder, int maxTextureSize)
    : holder_(holder), decoder_(decoder), pageSide_(std::min(2048, maxTextureSize)), newPageSide_(pageSide_) {}

// Clearing the handles keeps a texture that outlives the store from pointing to a freed entry. A
// picture on a page shares the page's texture, which is deleted once, with the page.
TextureStore::~TextureStore() {
    for (auto& entry : entries_) {
        entry->texture->setRendererHandle(nullptr, 0);
        if (!entry->page && entry->region.texture) glDeleteTextures(1, &entry->region.texture);
        if (entry->partTexture) glDeleteTextures(1, &entry->partTexture);
    }
    for (auto& page : pages_)
        if (page->texture) glDeleteTextures(1, &page->texture);
}

void TextureStore::abandon() {
    for (auto& entry : entries_) entry->region.texture = entry->partTexture = 0;
    for (auto& page : pages_) page->texture = 0;
}

// The handle is an Entry only when the holder is this store's. Null also covers a texture held
// elsewhere, which callers tell apart by its holder.
TextureStore::Entry* TextureStore::entryOf(Texture& texture) {
    if (texture.getRendererHolder() != &holder_) return nullptr;
    return reinterpret_cast<Entry*>(texture.getRendererHandle());
}

// Each entry is allocated on its own, so its address, kept in the texture's handle and in
// pending_, holds while entries_ grows.
TextureStore::Entry& TextureStore::add(Texture& texture) {
    auto entry = std::make_unique<Entry>();
    entry->texture = &texture;
    texture.setRendererHandle(&holder_, reinterpret_cast<std::uintptr_t>(entry.get()));
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

// A picture not yet up is uploaded on the spot, outside any frame's share. The reference points
// into the entry and ends with release().
const TextureRegion& TextureStore::regionFor(Texture& texture) {
    static const TextureRegion nothing;
    Entry* entry = entryOf(texture);
    // Held by another renderer: not ours to draw.
    if (!entry && texture.getRendererHolder()) return nothing;
    if (!entry) entry = &add(texture);
    if (!entry->uploaded) {
        if (!firstPageMade_) sizeFirstPage({entry});
        finish(*entry);
    }
    return entry->region;
}

// Only the first call for a texture starts a decode; later ones can do no more than raise needed.
// An entry is queued even if its file could not be read, and finish() then falls back to the
// texture's own decode.
void TextureStore::prepare(Texture& texture, bool needed) {
    Entry* entry = entryOf(texture);
    if (!entry && texture.getRendererHolder()) return;
    if (!entry) {
        entry = &add(texture);
        const PictureSize size{texture.getPixelsWide(), texture.getPixelsHigh()};
        entry->job = takePictureDecodedAhead(texture.getFileName(), size);
        // Read here, decoded elsewhere: the asset opener is only ever used on this thread.
        if (!entry->job) {
            if (auto bytes = texture.readFile()) entry->job = decoder_.start(std::move(*bytes), size);
        }
        pending_.push_back(entry);
    }
    entry->needed = entry->needed || (needed && !entry->uploaded);
}

void TextureStore::uploadPrepared() {
    // Without workers, pictures asked for ahead are decoded here, one a frame.
    if (!decoder_.hasWorkers()) decoder_.decodeOneHere();
    // Entries are gathered first because finish() erases from pending_, which would break a loop
    // over it.
    std::vector<Entry*> batch;
    Entry* inRows = nullptr;
    std::size_t aheadBytes = 0, rowBytes = 0;
    for (Entry* entry : pending_) {
        const bool decoded = !entry->job || PictureDecoder::isDone(*entry->job);
        // Held by the texture cache alone: the scene to come that asked for it has gone.
        const bool wanted = entry->texture->getReferenceCount() > 1;
        // A needed picture goes up whatever the state of its decode or the budget. One asked for
        // ahead stays pending until it is decoded, wanted and within the frame's share.
        if (!entry->needed && (!decoded || !wanted || aheadBytes >= kAheadBytesPerFrame)) continue;
        if (!entry->needed) {
            const int width = entry->texture->getPixelsWide(), height = entry->texture->getPixelsHigh();
            const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
            // A large picture that overruns what is left of the frame's share goes up in rows.
            const bool large = hasOwnTexture(width, height);
            // A large picture of 1024 x 1024 is 4 MiB against a share of 2 MiB, so it goes up in
            // rows, 512 in a frame it has to itself. Taking the whole share stops further ahead
            // pictures in this frame.
            if (large && aheadBytes + bytes > kAheadBytesPerFrame) {
                if (!inRows) {
                    inRows = entry;
                    rowBytes = kAheadBytesPerFrame - aheadBytes;
                    aheadBytes = kAheadBytesPerFrame;
                }
                continue;
            }
            aheadBytes += bytes;
        }
        batch.push_back(entry);
    }
    // Tallest first packs the shelves of a page tighter.
    std::stable_sort(batch.begin(), batch.end(), [](const Entry* a, const Entry* b) {
        return a->texture->getPixelsHigh() > b->texture->getPixelsHigh();
    });
    // This comes after the sort, so that the trial packs in the order finish() will place them.
    if (!firstPageMade_) sizeFirstPage(batch);
    for (Entry* entry : batch) finish(*entry);
    if (inRows) uploadRows(*inRows, rowBytes);
    dropEmptyPages();
}

// The first call takes the decoded pixels into entry.part, which holds them across frames until
// the last row is up, and reserves the texture. Later calls carry on from rowsUp.
void TextureStore::uploadRows(Entry& entry, std::size_t bytes) {
    const int width = entry.texture->getPixelsWide(), height = entry.texture->getPixelsHigh();
    if (!entry.partTexture) {
        if (entry.job) entry.part = PictureDecoder::take(*entry.job);
        entry.job.reset();
        // Not decodable: the texture's own decode, with its fallback, at once.
        if (entry.part.pixels.empty()) {
            finish(entry);
            return;
        }
        entry.partTexture = createTexture(width, height, nullptr);
        entry.ownBytes = std::size_t(width) * std::size_t(height) * 4;
    }
    // At least one row goes up, so a share smaller than a row still makes progress. At width 1024,
    // 1 MiB is 1048576 / 4096 = 256 rows.
    const int rows = std::clamp(int(bytes / (std::size_t(width) * 4)), 1, height - entry.rowsUp);
    uploadRowsFrom(entry, rows);
    if (entry.rowsUp == height) finish(entry);
}

void TextureStore::uploadRowsFrom(Entry& entry, int rows) {
    // With every row up there is nothing to send, and the index below would lie past the end of
    // the pixels.
    if (rows <= 0) return;
    const int width = entry.texture->getPixelsWide();
    glBindTexture(GL_TEXTURE_2D, entry.partTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, entry.rowsUp, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    &entry.part.pixels[std::size_t(entry.rowsUp) * std::size_t(width) * 4]);
    entry.rowsUp += rows;
}

// A page emptied by a scene change is kept until the next scene's pictures are placed, which
// take its space first; one still empty then goes.
void TextureStore::dropEmptyPages() {
    for (auto it = pages_.begin(); it != pages_.end();) {
        if ((*it)->slots.liveCount() > 0) {
            ++it;
            continue;
        }
        if ((*it)->texture) glDeleteTextures(1, &(*it)->texture);
        it = pages_.erase(it);
    }
}

// Takes the picture off the pending list and uploads it, decoded by its job or here.
void TextureStore::finish(Entry& entry) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), &entry), pending_.end());
    // Marked before the outcome is known: a picture that yields no pixels keeps its default region
    // and is not tried again.
    entry.uploaded = true;
    entry.needed = false;
    // A picture caught part way sends its remaining rows at once, which is none when uploadRows()
    // has just sent the last. The exchange moves ownership of the texture to the region, so it is
    // deleted once.
    if (entry.partTexture) {
        uploadRowsFrom(entry, entry.texture->getPixelsHigh() - entry.rowsUp);
        ++contentStamp_;
        entry.region = {std::exchange(entry.partTexture, 0), 0.0f, 0.0f, 1.0f, 1.0f, entry.part.opaque,
                        entry.part.shape};
        entry.part = {};
        return;
    }
    DecodedPicture picture;
    if (entry.job) {
        picture = PictureDecoder::take(*entry.job);
        entry.job.reset();
    }
    // Not read ahead, or not decodable: the texture's own decode, with its fallback.
    if (picture.pixels.empty()) {
        picture = readyPicture(entry.texture->takePixels(), entry.texture->getPixelsWide(),
                               entry.texture->getPixelsHigh());
    }
    if (!picture.pixels.empty()) upload(entry, std::move(picture));
}

void TextureStore::upload(Entry& entry, DecodedPicture picture) {
    ++contentStamp_;
    const int width = entry.texture->getPixelsWide(), height = entry.texture->getPixelsHigh();
    if (!hasOwnTexture(width, height) && placeOnPage(entry, picture.pixels)) return;
    entry.region = {createTexture(width, height, picture.pixels.data()), 0.0f, 0.0f, 1.0f, 1.0f, picture.opaque,
                    picture.shape};
    entry.ownBytes = std::size_t(width) * std::size_t(height) * 4;
}

// The first page only as large as the first pictures to share one need.
void TextureStore::sizeFirstPage(const std::vector<Entry*>& batch) {
    // Doubles the side until a trial allocator takes the whole batch, borders included; pictures
    // with a texture of their own take no room. Only the next page made uses the result.
    for (int side = kSmallestPage; side < pageSide_; side *= 2) {
        AtlasAllocator trial(side);
        const bool fits = std::all_of(batch.begin(), batch.end(), [&](const Entry* entry) {
            const int w = entry->texture->getPixelsWide(), h = entry->texture->getPixelsHigh();
            return hasOwnTexture(w, h) ||
                   trial.allocate(w + 2 * kBorder, h + 2 * kBorder).has_value();
        });
        if (fits) {
            newPageSide_ = side;
            return;
        }
    }
    newPageSide_ = pageSide_;
}

bool TextureStore::placeOnPage(Entry& entry, const std::vector<std::uint8_t>& pixels) {
    const int width = entry.texture->getPixelsWide(), height = entry.texture->getPixelsHigh();
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    std::optional<PageSlot> slot;
    Page* page = nullptr;
    for (auto& candidate : pages_) {
        if ((slot = candidate->slots.allocate(w, h))) {
            page = candidate.get();
            break;
        }
    }
    if (!page) {
        auto fresh = std::make_unique<Page>(Page{createTexture(newPageSide_, newPageSide_, nullptr), AtlasAllocator(newPageSide_)});
        newPageSide_ = pageSide_;
        firstPageMade_ = true;
        slot = fresh->slots.allocate(w, h);
        // Too big even for an empty page: the page is dropped and upload() gives the picture its
        // own texture.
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
    const float side = float(page->slots.side());
    entry.page = page;
    entry.slot = *slot;
    // The region leaves the border out: at slot x 0, a picture 62 wide on a 256 page spans u from
    // 1/256 to 63/256.
    entry.region = {page->texture, float(slot->x + kBorder) / side, float(slot->y + kBorder) / side,
                    float(slot->x + kBorder + width) / side, float(slot->y + kBorder + height) / side, false,
                    std::nullopt};
    return true;
}

void TextureStore::release(Texture& texture) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->texture == &texture; });
    if (it == entries_.end()) return;
    // This must precede the erase, which destroys the entry that forget() reads and that pending_
    // may still name.
    forget(**it);
    entries_.erase(it);
}

// A job still decoding finishes on its worker and is dropped there.
void TextureStore::forget(Entry& entry) {
    ++contentStamp_;
    ++releases_;
    pending_.erase(std::remove(pending_.begin(), pending_.end(), &entry), pending_.end());
    if (entry.partTexture) glDeleteTextures(1, &entry.partTexture);
    if (!entry.page) {
        if (entry.region.texture) glDeleteTextures(1, &entry.region.texture);
        return;
    }
    // A page left empty starts again whole, for the pictures of the scene to come.
    entry.page->slots.free(entry.slot);
    if (entry.page->slots.liveCount() == 0) entry.page->slots = AtlasAllocator(entry.page->slots.side());
}

std::size_t TextureStore::textureCount() const {
    std::size_t own = 0;
    for (const auto& entry : entries_) own += !entry->page && entry->region.texture;
    return own + pages_.size();
}

// Pages count in full however little they hold: a 2048 page is 16 MiB. A texture filling by rows
// counts from its first rows, though textureCount() leaves it out until finish().
std::size_t TextureStore::textureBytes() const {
    std::size_t bytes = 0;
    for (const auto& page : pages_) bytes += std::size_t(page->slots.side()) * std::size_t(page->slots.side()) * 4;
    for (const auto& entry : entries_) bytes += entry->ownBytes;
    return bytes;
}

// An entry counts once finish() has run on it, even if it yielded no pixels.
std::size_t TextureStore::pictureCount() const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->uploaded; }));
}

}  // namespace engine::detail
