/*
 * Keeps one process-wide map from file name to a decode already started, so that a later request
 * for the same picture can pick it up. Starting fills the map, taking removes an entry, and
 * dropping empties it; the decoder itself stays for further calls.
 */
#include "render/gles2/PicturesAhead.h"

#include <map>

#include "engine/Assets.h"
#include "engine/render/Gles2Renderer.h"

namespace engine::detail {
namespace {

struct DecodedAhead {
    PictureSize size;
    std::shared_ptr<PictureDecoder::Job> job;
};

struct AheadStore {
    // One worker: the main thread keeps the other core while it opens the window.
    std::unique_ptr<PictureDecoder> decoder;
    // Declared after the decoder, so destroyed before it: jobs not begun are already abandoned
    // when the worker is joined.
    std::map<std::string, DecodedAhead> pictures;
};

AheadStore& store() {
    static AheadStore ahead;
    return ahead;
}

}  // namespace

void decodePicturesAhead(const std::vector<std::string>& fileNames) {
    AheadStore& ahead = store();
    if (!ahead.decoder) ahead.decoder = std::make_unique<PictureDecoder>(1);
    for (const std::string& name : fileNames) {
        if (ahead.pictures.contains(name)) continue;
        auto bytes = Assets::read(name);
        // The size comes from the header alone, so a later request can be matched without waiting
        // for the decode.
        const auto size = bytes ? readPngSize(*bytes) : std::nullopt;
        if (!size) continue;
        ahead.pictures[name] = {*size, ahead.decoder->start(std::move(*bytes), *size)};
    }
}

std::shared_ptr<PictureDecoder::Job> takePictureDecodedAhead(const std::string& fileName, PictureSize size) {
    AheadStore& ahead = store();
    const auto found = ahead.pictures.find(fileName);
    if (found == ahead.pictures.end()) return nullptr;
    DecodedAhead picture = std::move(found->second);
    // Removed before the sizes are compared, so a mismatch discards the decode as well.
    ahead.pictures.erase(found);
    if (picture.size.width != size.width || picture.size.height != size.height) return nullptr;
    return picture.job;
}

void dropPicturesDecodedAhead() {
    store().pictures.clear();
}

}  // namespace engine::detail

namespace engine {

void Gles2Renderer::decodePicturesAhead(const std::vector<std::string>& fileNames) {
    detail::decodePicturesAhead(fileNames);
}

void Gles2Renderer::dropPicturesDecodedAhead() {
    detail::dropPicturesDecodedAhead();
}

}  // namespace engine
