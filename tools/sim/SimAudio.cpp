/*
 * Reports music and effect calls as trace events and passes each on to a silent backend, which
 * keeps the playing state without sound. Events are of two kinds, "music" and "effect", told apart
 * further by their "op" field. The event goes out before the backend acts, except where an effect
 * starts, since its id has to come from the backend first.
 */
#include "tools/sim/SimAudio.h"

#include <nlohmann/json.hpp>

TracingAudio::TracingAudio(TraceFn trace) : trace_(std::move(trace)) {}

void TracingAudio::playMusic(const std::string& file, bool loop) {
    trace_("music", {{"op", "play"}, {"file", file}, {"loop", loop}});
    silent_.playMusic(file, loop);
}

void TracingAudio::stopMusic() {
    trace_("music", {{"op", "stop"}});
    silent_.stopMusic();
}

void TracingAudio::pauseMusic() {
    trace_("music", {{"op", "pause"}});
    silent_.pauseMusic();
}

void TracingAudio::resumeMusic() {
    trace_("music", {{"op", "resume"}});
    silent_.resumeMusic();
}

void TracingAudio::setMusicVolume(float volume) {
    // Only the traced value is rounded; the backend gets the volume as given.
    trace_("music", {{"op", "volume"}, {"value", roundForTrace(volume)}});
    silent_.setMusicVolume(volume);
}

unsigned TracingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The backend hands out the id that later pause, resume and stop events repeat, which lets a
    // trace reader match them to this start. Pitch, pan and gain are forwarded but not traced.
    const unsigned id = silent_.playEffect(file, loop, pitch, pan, gain);
    trace_("effect", {{"op", "play"}, {"file", file}, {"loop", loop}, {"id", id}});
    return id;
}

void TracingAudio::pauseEffect(unsigned id) {
    trace_("effect", {{"op", "pause"}, {"id", id}});
    silent_.pauseEffect(id);
}

void TracingAudio::resumeEffect(unsigned id) {
    trace_("effect", {{"op", "resume"}, {"id", id}});
    silent_.resumeEffect(id);
}

void TracingAudio::stopEffect(unsigned id) {
    trace_("effect", {{"op", "stop"}, {"id", id}});
    silent_.stopEffect(id);
}

void TracingAudio::pauseAllEffects() {
    trace_("effect", {{"op", "pauseAll"}});
    silent_.pauseAllEffects();
}

void TracingAudio::resumeAllEffects() {
    trace_("effect", {{"op", "resumeAll"}});
    silent_.resumeAllEffects();
}

void TracingAudio::stopAllEffects() {
    trace_("effect", {{"op", "stopAll"}});
    silent_.stopAllEffects();
}

void TracingAudio::setEffectsVolume(float volume) {
    trace_("effect", {{"op", "volume"}, {"value", roundForTrace(volume)}});
    silent_.setEffectsVolume(volume);
}
