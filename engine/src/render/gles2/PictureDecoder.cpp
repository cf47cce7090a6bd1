/*
 * Decodes PNG bytes into premultiplied pixels, on worker threads or on the thread that asks. A job
 * moves from Queued through Decoding and Done to Taken, and claim() lets one thread alone make the
 * first step, so workers, take() and decodeOneHere() can compete for the same job without decoding
 * it twice. The decoder's mutex guards the queue and the stop flag; each job's own mutex guards
 * its state and result.
 */
#include "render/gles2/PictureDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace engine::detail {

namespace {

// How many pixels from the start have full alpha, read eight bytes at a time.
std::size_t opaqueLead(const std::uint8_t* rgba, std::size_t pixels) {
    // Copying the mask from bytes puts it over the alpha bytes in either byte order.
    const std::uint8_t alphaBytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    std::uint64_t alphas;
    std::memcpy(&alphas, alphaBytes, sizeof alphas);
    std::size_t i = 0;
    for (; i + 2 <= pixels; i += 2) {
        std::uint64_t two;
        std::memcpy(&two, rgba + i * 4, sizeof two);
        // The loop after this one finds which pixel of the pair failed, and also checks the last
        // of an odd count.
        if ((two & alphas) != alphas) break;
    }
    while (i < pixels && rgba[i * 4 + 3] == 255) ++i;
    return i;
}

}  // namespace

// Each channel times alpha over 255, rounded, in the shift-and-add form that equals
// (c * a + 127) / 255 for every byte pair and that compilers vectorise. Full alpha leaves a
// pixel as it is, so the opaque pixels that lead are only read, and an opaque picture is never
// written.
bool premultiplyAlpha(std::vector<std::uint8_t>& rgba) {
    const std::size_t pixels = rgba.size() / 4;
    const std::size_t lead = opaqueLead(rgba.data(), pixels);
    if (lead == pixels) return true;
    std::uint8_t* p = rgba.data() + lead * 4;
    for (std::size_t i = lead; i < pixels; ++i, p += 4) {
        const std::uint32_t a = p[3];
        const auto scaled = [a](std::uint32_t c) {
            // With c = 255 and a = 254, v is 64898; v >> 8 is 253, and (64898 + 253) >> 8 gives
            // 254, where v >> 8 alone would be one short.
            const std::uint32_t v = c * a + 128;
            return std::uint8_t((v + (v >> 8)) >> 8);
        };
        p[0] = scaled(p[0]);
        p[1] = scaled(p[1]);
        p[2] = scaled(p[2]);
    }
    return false;
}

DecodedPicture readyPicture(std::vector<std::uint8_t> rgba, int width, int height) {
    DecodedPicture picture;
    picture.pixels = std::move(rgba);
    // Stops a failed decode from being reported as opaque, which an empty buffer would be.
    if (picture.pixels.empty()) return picture;
    picture.opaque = premultiplyAlpha(picture.pixels);
    // Comes after premultiplying because a clear texel is recognised by all four bytes being 0.
    if (hasOwnTexture(width, height)) picture.shape = shapeOf(picture.pixels, width, height, picture.opaque);
    return picture;
}

DecodedPicture decodePicture(const std::vector<unsigned char>& bytes, PictureSize size) {
    return readyPicture(decodePngRgba(bytes, size), size.width, size.height);
}

int PictureDecoder::defaultWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    // An unknown core count is reported as 0 and still gives one worker; four cores give two.
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 2);
#endif
}

PictureDecoder::PictureDecoder(int workers) {
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Jobs not begun are dropped, while the joins below wait for a decode under way.
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::start(std::vector<unsigned char> bytes, PictureSize size) {
    auto job = std::make_shared<Job>(std::move(bytes), size);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The queue holds a weak reference, so it does not keep an abandoned job alive.
        queue_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

bool PictureDecoder::isDone(const Job& job) {
    std::lock_guard<std::mutex> lock(job.mutex_);
    return job.state_ == Job::State::Done;
}

DecodedPicture PictureDecoder::take(Job& job) {
    if (job.claim()) job.run();
    std::unique_lock<std::mutex> lock(job.mutex_);
    // Accepting Taken keeps a second call from waiting forever; it gets only what the first move
    // left.
    job.done_.wait(lock, [&] { return job.state_ == Job::State::Done || job.state_ == Job::State::Taken; });
    job.state_ = Job::State::Taken;
    return std::move(job.result_);
}

bool PictureDecoder::decodeOneHere() {
    std::unique_lock<std::mutex> lock(mutex_);
    std::shared_ptr<Job> job = nextQueued();
    // Decoding under the lock would hold up start() and the workers.
    lock.unlock();
    if (!job) return false;
    job->run();
    return true;
}

// The oldest job still wanted and not begun, claimed; abandoned and begun ones leave the queue.
std::shared_ptr<PictureDecoder::Job> PictureDecoder::nextQueued() {
    while (!queue_.empty()) {
        std::shared_ptr<Job> job = queue_.front().lock();
        queue_.pop_front();
        // claim() fails when take() got there first. The job's mutex is locked inside the
        // decoder's here, and nowhere the other way round.
        if (job && job->claim()) return job;
    }
    return nullptr;
}

void PictureDecoder::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::shared_ptr<Job> job = nextQueued();
        // The queue may have held only abandoned or claimed jobs, so go back to waiting.
        if (!job) continue;
        lock.unlock();
        job->run();
        // Let go before relocking, so that freeing an abandoned picture does not happen under the
        // decoder's mutex.
        job.reset();
        lock.lock();
    }
}

bool PictureDecoder::Job::claim() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Decoding;
    return true;
}

void PictureDecoder::Job::run() {
    // Needs no lock: only the thread that claimed the job touches its bytes.
    DecodedPicture picture = decodePicture(bytes_, size_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = std::move(picture);
        bytes_ = {};
        state_ = State::Done;
    }
    done_.notify_all();
}

}  // namespace engine::detail
