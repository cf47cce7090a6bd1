// Pictures decoded and premultiplied ahead of their upload, on worker threads where the
// platform has them; a job nobody waits for any more is dropped, and one waited for before a
// worker took it is decoded on the waiting thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "render/gles2/PictureShape.h"
#include "sprite/PngImage.h"

namespace engine::detail {

// Premultiplies straight-alpha RGBA in place; true when every pixel is opaque.
bool premultiplyAlpha(std::vector<std::uint8_t>& rgba);

// Premultiplied RGBA, rows top to bottom; no pixels when the file could not be decoded.
struct DecodedPicture {
    std::vector<std::uint8_t> pixels;
    bool opaque = false;
    std::optional<PictureShape> shape;  // for a picture with a texture of its own
};

// Straight-alpha RGBA of that size made ready to upload: premultiplied, and shaped when it will
// have a texture of its own.
DecodedPicture readyPicture(std::vector<std::uint8_t> rgba, int width, int height);

// PNG bytes to a DecodedPicture of the size the picture's header gave.
DecodedPicture decodePicture(const std::vector<unsigned char>& bytes, PictureSize size);

class PictureDecoder {
public:
    class Job;

    // workers 0: every job is decoded on the thread that takes it or calls decodeOneHere
    // (a build without threads).
    explicit PictureDecoder(int workers = defaultWorkers());
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Two at most: the GPU driver's own threads share the cores.
    static int defaultWorkers();
    bool hasWorkers() const { return !workers_.empty(); }

    // Queues the decode; dropping the last reference to the job abandons it.
    std::shared_ptr<Job> start(std::vector<unsigned char> bytes, PictureSize size);
    static bool isDone(const Job& job);
    // The job's picture, once: waits for a worker that began it, else decodes it here.
    static DecodedPicture take(Job& job);
    // Decodes the oldest job no worker began, here; false when there is none.
    bool decodeOneHere();

private:
    void work();
    // With mutex_ held.
    std::shared_ptr<Job> nextQueued();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

class PictureDecoder::Job {
public:
    Job(std::vector<unsigned char> bytes, PictureSize size) : bytes_(std::move(bytes)), size_(size) {}

private:
    friend class PictureDecoder;
    enum class State { Queued, Decoding, Done, Taken };
    // Claims a queued job for the calling thread.
    bool claim();
    void run();

    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
    std::vector<unsigned char> bytes_;
    PictureSize size_;
    DecodedPicture result_;
};

}  // namespace engine::detail
