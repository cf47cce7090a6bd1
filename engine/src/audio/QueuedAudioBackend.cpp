// Sound requests kept until the device opens, then carried out on it in the order they came.
#include <algorithm>

#include "engine/Audio.h"

namespace engine {

void QueuedAudioBackend::open(std::unique_ptr<AudioBackend> device) {
    if (device_ || !device) return;
    device_ = std::move(device);
    for (const Request& request : requests_) request.run(*device_);
    requests_.clear();
}

void QueuedAudioBackend::request(const std::function<void(AudioBackend&)>& run) {
    if (device_) {
        run(*device_);
        return;
    }
    run(shadow_);
    // Zero marks a request that does not start an effect, which is how stopAllEffects tells it
    // from the queued effects.
    requests_.push_back(Request{0, run});
}

// Turns an id given to the caller into the device's own. If 3 was the last queued id, ids 1 to 3
// are looked up in the table and 7 becomes device id 4. An id with no entry, such as an effect
// stopped before the device opened, gives 0.
unsigned QueuedAudioBackend::deviceId(unsigned id) const {
    if (id == 0) return 0;
    if (id > lastQueuedId_) return id - lastQueuedId_;
    const auto found = deviceIds_.find(id);
    return found == deviceIds_.end() ? 0 : found->second;
}

void QueuedAudioBackend::playMusic(const std::string& file, bool loop) {
    request([file, loop](AudioBackend& to) { to.playMusic(file, loop); });
}

void QueuedAudioBackend::stopMusic() {
    request([](AudioBackend& to) { to.stopMusic(); });
}

void QueuedAudioBackend::pauseMusic() {
    request([](AudioBackend& to) { to.pauseMusic(); });
}

void QueuedAudioBackend::resumeMusic() {
    request([](AudioBackend& to) { to.resumeMusic(); });
}

void QueuedAudioBackend::setMusicVolume(float volume) {
    request([volume](AudioBackend& to) { to.setMusicVolume(volume); });
}

// Does not go through request, because the caller needs an id back at once.
unsigned QueuedAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (device_) {
        const unsigned id = device_->playEffect(file, loop, pitch, pan, gain);
        // Shifted so that it cannot equal a queued id: with 3 as the last queued id, device id 4
        // is returned as 7. A failure stays 0 and is not shifted into something that looks like an
        // id.
        return id == 0 ? 0 : id + lastQueuedId_;
    }
    const unsigned id = shadow_.playEffect(file, loop, pitch, pan, gain);
    if (id == 0) return 0;
    lastQueuedId_ = id;
    // The request fills the table when it is replayed, so a pause or resume queued after it finds
    // the device id. It captures this, so the object must stay at its address while requests wait.
    requests_.push_back(Request{id, [this, id, file, loop, pitch, pan, gain](AudioBackend& to) {
                                    deviceIds_[id] = to.playEffect(file, loop, pitch, pan, gain);
                                }});
    return id;
}

void QueuedAudioBackend::pauseEffect(unsigned id) {
    request([this, id](AudioBackend& to) { to.pauseEffect(deviceId(id)); });
}

void QueuedAudioBackend::resumeEffect(unsigned id) {
    request([this, id](AudioBackend& to) { to.resumeEffect(deviceId(id)); });
}

void QueuedAudioBackend::stopEffect(unsigned id) {
    if (device_) {
        device_->stopEffect(deviceId(id));
        return;
    }
    // Never heard: the device is not asked to start it.
    shadow_.stopEffect(id);
    std::erase_if(requests_, [id](const Request& r) { return r.effect == id; });
}

void QueuedAudioBackend::pauseAllEffects() {
    request([](AudioBackend& to) { to.pauseAllEffects(); });
}

void QueuedAudioBackend::resumeAllEffects() {
    request([](AudioBackend& to) { to.resumeAllEffects(); });
}

void QueuedAudioBackend::stopAllEffects() {
    if (device_) {
        device_->stopAllEffects();
        return;
    }
    shadow_.stopAllEffects();
    // Only the effect starts are dropped; music and volume requests stay queued. A pause left
    // behind for a dropped effect resolves to id 0 on replay.
    std::erase_if(requests_, [](const Request& r) { return r.effect != 0; });
}

void QueuedAudioBackend::setEffectsVolume(float volume) {
    request([volume](AudioBackend& to) { to.setEffectsVolume(volume); });
}

void QueuedAudioBackend::setOutputVolume(float volume) {
    request([volume](AudioBackend& to) { to.setOutputVolume(volume); });
}

AudioBackend& QueuedAudioBackend::target() {
    return device_ ? *device_ : static_cast<AudioBackend&>(shadow_);
}

const AudioBackend& QueuedAudioBackend::target() const {
    return device_ ? *device_ : static_cast<const AudioBackend&>(shadow_);
}

}  // namespace engine
