// The game's sounds, synthesized and encoded as mono MP3 with LAME: clicks and pops for
// buttons, whooshes for panels, chimes for finds, a buzz for a miss, a looping clock tick,
// a short fanfare and a calm looping background tune.
#include "Producers.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>

namespace art {
namespace {

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;
constexpr double kTau = 2 * M_PI;

using Samples = std::vector<float>;

// A fixed-seed noise source, so every run synthesizes the same samples.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483647.5 - 1.0;
    }
};

double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Adds a decaying partial with a short attack at time t0.
void tone(Samples& s, int rate, double t0, double hz, double amp, double decay,
          double attack = 0.004, double length = -1) {
    if (length < 0) length = decay * 7;
    const int start = int(t0 * rate), n = int(length * rate);
    for (int i = 0; i < n && start + i < int(s.size()); ++i) {
        const double t = double(i) / rate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        s[std::size_t(start + i)] += float(amp * env * std::sin(kTau * hz * t));
    }
}

// A bell: a few inharmonic partials that die away at different rates.
void bell(Samples& s, int rate, double t0, double hz, double amp, double decay) {
    const double ratios[] = {1.0, 2.0, 2.76, 4.07, 5.4};
    const double gains[] = {1.0, 0.45, 0.3, 0.16, 0.08};
    for (int k = 0; k < 5; ++k) tone(s, rate, t0, hz * ratios[k], amp * gains[k], decay / (1 + k * 0.6));
}

// A swept sine: frequency glides exponentially from f0 to f1 over the length.
void sweep(Samples& s, int rate, double t0, double length, double f0, double f1, double amp,
           double decay) {
    const int start = int(t0 * rate), n = int(length * rate);
    double phase = 0;
    for (int i = 0; i < n && start + i < int(s.size()); ++i) {
        const double t = double(i) / rate, u = t / length;
        const double hz = f0 * std::pow(f1 / f0, u);
        phase += kTau * hz / rate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
        s[std::size_t(start + i)] += float(amp * env * std::sin(phase));
    }
}

// Band-passed noise whose centre glides from f0 to f1, shaped by a rise and fall: a whoosh.
void whoosh(Samples& s, int rate, double t0, double length, double f0, double f1, double amp,
            uint32_t seed, double peakAt = 0.5) {
    Noise noise(seed);
    const int start = int(t0 * rate), n = int(length * rate);
    double low = 0, band = 0;
    for (int i = 0; i < n && start + i < int(s.size()); ++i) {
        const double u = double(i) / n;
        const double hz = f0 * std::pow(f1 / f0, u);
        const double f = 2 * std::sin(M_PI * hz / rate);
        const double q = 0.35;
        const double in = noise.next();
        low += f * band;
        const double high = in - low - q * band;
        band += f * high;
        const double env = u < peakAt ? std::sin(M_PI / 2 * u / peakAt)
                                      : std::cos(M_PI / 2 * (u - peakAt) / (1 - peakAt));
        s[std::size_t(start + i)] += float(amp * env * env * band);
    }
}

// A short burst of bright noise: the attack of a click.
void tick(Samples& s, int rate, double t0, double amp, double decay, uint32_t seed) {
    Noise noise(seed);
    const int start = int(t0 * rate);
    double prev = 0;
    for (int i = 0; i < int(decay * 8 * rate) && start + i < int(s.size()); ++i) {
        const double v = noise.next();
        const double hp = v - prev;  // a first difference keeps the top of the spectrum
        prev = v;
        s[std::size_t(start + i)] += float(amp * std::exp(-double(i) / rate / decay) * hp);
    }
}

// A soft buzzy note: two detuned saw waves through a one-pole low-pass.
void buzz(Samples& s, int rate, double t0, double length, double hz, double amp, double cutoff,
          double vibrato = 0) {
    const int start = int(t0 * rate), n = int(length * rate);
    double p1 = 0, p2 = 0, lp = 0;
    const double a = 1 - std::exp(-kTau * cutoff / rate);
    for (int i = 0; i < n && start + i < int(s.size()); ++i) {
        const double t = double(i) / rate;
        const double f = hz * (1 + vibrato * std::sin(kTau * 5.5 * t));
        p1 = std::fmod(p1 + f / rate, 1.0);
        p2 = std::fmod(p2 + f * 1.012 / rate, 1.0);
        const double saw = (2 * p1 - 1) + (2 * p2 - 1);
        lp += a * (saw - lp);
        const double env = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.06);
        s[std::size_t(start + i)] += float(amp * env * lp);
    }
}

// Scales a sound so its loudest 50 ms reach the target level, keeping peaks below -1 dBFS.
void normalise(Samples& s, int rate, double targetRms) {
    const int window = rate / 20;
    double best = 0;
    for (std::size_t i = 0; i + 1 < s.size(); i += std::size_t(window / 2)) {
        double sum = 0;
        int count = 0;
        for (std::size_t j = i; j < std::min(s.size(), i + std::size_t(window)); ++j, ++count) sum += double(s[j]) * s[j];
        if (count) best = std::max(best, std::sqrt(sum / count));
    }
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    if (best <= 0 || peak <= 0) return;
    const double gain = std::min(targetRms / best, 0.89 / peak);
    for (float& v : s) v = float(v * gain);
}

// Fades the first and last few milliseconds so no sound starts or ends with a click.
void fadeEdges(Samples& s, int rate, double ms = 3) {
    const int n = std::min<int>(int(ms / 1000 * rate), int(s.size()) / 2);
    for (int i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        s[std::size_t(i)] *= g;
        s[s.size() - 1 - std::size_t(i)] *= g;
    }
}

std::mutex gLameMutex;  // LAME sets up shared tables on first use

Bytes encodeMp3(const Samples& pcm, int rate, int kbps) {
    std::lock_guard<std::mutex> lock(gLameMutex);
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 2);
    lame_set_write_id3tag_automatic(gf, 0);
    lame_set_bWriteVbrTag(gf, 1);  // the info frame carries the encoder delay, for gapless loops
    lame_init_params(gf);
    Bytes out(pcm.size() * 5 / 4 + 7200 * 4);
    int n = lame_encode_buffer_ieee_float(gf, pcm.data(), pcm.data(), int(pcm.size()), out.data(),
                                          int(out.size()));
    int m = lame_encode_flush(gf, out.data() + n, int(out.size()) - n);
    out.resize(std::size_t(n + m));
    unsigned char tag[2880];
    const std::size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
    lame_close(gf);
    return out;
}

Samples silence(double seconds, int rate = kEffectRate) {
    return Samples(std::size_t(seconds * rate), 0.0f);
}

Bytes effect(Samples s, double loudness = 0.16) {
    fadeEdges(s, kEffectRate);
    normalise(s, kEffectRate, loudness);
    return encodeMp3(s, kEffectRate, 96);
}

// A two-note chime for a find; each of the five find sounds sits a step higher.
Bytes findChime(int step) {
    Samples s = silence(0.75);
    const double roots[] = {84, 86, 88, 91, 93};  // C6 D6 E6 G6 A6
    const double root = roots[step];
    bell(s, kEffectRate, 0.0, noteHz(root - 12), 0.35, 0.22);
    bell(s, kEffectRate, 0.07, noteHz(root - 5), 0.3, 0.25);
    bell(s, kEffectRate, 0.14, noteHz(root), 0.25, 0.3);
    return effect(s);
}

// The calm background tune: pad chords, a plucked arpeggio, a soft bass and a bell melody
// over sixteen bars in F major. Rendered over two passes and cut to the second, so the
// tails of the last notes wrap into the start and the loop has no seam.
Bytes music() {
    const int rate = kMusicRate;
    const double bpm = 96, beat = 60 / bpm, bar = 4 * beat;
    const int bars = 16;
    const double loop = bars * bar;  // 40 s
    Samples s(std::size_t(2 * loop * rate) + 1, 0.0f);
    // F, Dm, Bb, C; then F, Am, Bb, C, each two bars.
    const int chords[8][3] = {{53, 57, 60}, {50, 53, 57}, {46, 50, 53}, {48, 52, 55},
                              {53, 57, 60}, {45, 48, 52}, {46, 50, 53}, {48, 52, 55}};
    const int melody[32] = {72, 0, 69, 67, 69, 0, 65, 0, 69, 0, 67, 65, 62, 0, 0, 0,
                            70, 0, 69, 67, 65, 0, 67, 0, 64, 0, 65, 67, 72, 0, 0, 0};
    for (int pass = 0; pass < 2; ++pass) {
        const double t0 = pass * loop;
        for (int b = 0; b < bars; ++b) {
            const int* chord = chords[b / 2];
            const double tb = t0 + b * bar;
            // Pad: slow swelling sine pairs, one per chord tone.
            if (b % 2 == 0)
                for (int k = 0; k < 3; ++k) {
                    const int start = int(tb * rate), n = int(2 * bar * rate);
                    const double hz = noteHz(chord[k] + 12);
                    for (int i = 0; i < n && start + i < int(s.size()); ++i) {
                        const double t = double(i) / rate;
                        const double env = std::sin(M_PI * t / (2 * bar));
                        s[std::size_t(start + i)] += float(0.05 * env * env *
                            (std::sin(kTau * hz * t) + 0.5 * std::sin(kTau * hz * 1.003 * t + 1)));
                    }
                }
            // Bass on beats 1 and 3.
            tone(s, rate, tb, noteHz(chord[0] - 12), 0.28, 0.5, 0.02, 1.6);
            tone(s, rate, tb + 2 * beat, noteHz(chord[0] - 12), 0.2, 0.4, 0.02, 1.4);
            // Plucked arpeggio in eighths.
            const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int e = 0; e < 8; ++e) {
                const double hz = noteHz(chord[pattern[e]] + 12 + (e == 5 ? 12 : 0));
                tone(s, rate, tb + e * beat / 2, hz, 0.09, 0.18, 0.003, 0.9);
                tone(s, rate, tb + e * beat / 2, hz * 2, 0.025, 0.08, 0.003, 0.5);
            }
            // Bell melody in the second half of the tune, two notes a bar.
            if (b >= 8)
                for (int h = 0; h < 2; ++h) {
                    const int note = melody[((b - 8) * 4 + h * 2) % 32];
                    if (note) bell(s, rate, tb + h * 2 * beat, noteHz(note), 0.12, 0.5);
                }
            else
                for (int h = 0; h < 4; ++h) {
                    const int note = melody[(b * 4 + h) % 32];
                    if (note && h % 2 == 0) tone(s, rate, tb + h * beat, noteHz(note), 0.07, 0.35, 0.01, 1.5);
                }
        }
    }
    Samples out(s.begin() + std::ptrdiff_t(loop * rate), s.begin() + std::ptrdiff_t(2 * loop * rate));
    normalise(out, rate, 0.14);
    return encodeMp3(out, rate, 56);
}

Bytes clockTick() {
    // Two seconds: tick, then a slightly lower tock; loops seamlessly.
    Samples s = silence(2.0);
    tick(s, kEffectRate, 0.0, 0.5, 0.004, 11);
    tone(s, kEffectRate, 0.0, 2600, 0.35, 0.018, 0.0008);
    tone(s, kEffectRate, 0.0, 1300, 0.2, 0.025, 0.0008);
    tick(s, kEffectRate, 1.0, 0.45, 0.004, 12);
    tone(s, kEffectRate, 1.0, 2100, 0.32, 0.018, 0.0008);
    tone(s, kEffectRate, 1.0, 1050, 0.2, 0.025, 0.0008);
    normalise(s, kEffectRate, 0.16);
    return encodeMp3(s, kEffectRate, 96);
}

}  // namespace

const Catalogue& sounds() {
    static const Catalogue table = {
        {"Raze-Vevedor.mp3", music},
        {"NFF-clock-tick.mp3", clockTick},
        {"button_sound.mp3", [] {  // a round pop
             Samples s = silence(0.18);
             sweep(s, kEffectRate, 0, 0.12, 900, 380, 0.6, 0.04);
             tick(s, kEffectRate, 0, 0.15, 0.002, 3);
             return effect(s);
         }},
        {"button_touch.mp3", [] {  // a bright wooden tock
             Samples s = silence(0.16);
             tone(s, kEffectRate, 0, 1250, 0.5, 0.025, 0.001);
             tone(s, kEffectRate, 0, 2500, 0.2, 0.012, 0.001);
             tick(s, kEffectRate, 0, 0.2, 0.002, 4);
             return effect(s);
         }},
        {"general_click.mp3", [] {  // a short dry click
             Samples s = silence(0.1);
             tone(s, kEffectRate, 0, 820, 0.5, 0.012, 0.0008);
             tick(s, kEffectRate, 0, 0.35, 0.0025, 5);
             return effect(s);
         }},
        {"ui_button.mp3", [] {  // a bubbly rising bloop
             Samples s = silence(0.26);
             sweep(s, kEffectRate, 0, 0.2, 380, 980, 0.6, 0.09);
             return effect(s);
         }},
        {"panel_come.mp3", [] {  // a whoosh that passes by
             Samples s = silence(0.5);
             whoosh(s, kEffectRate, 0, 0.48, 500, 2400, 1.0, 21, 0.55);
             return effect(s, 0.13);
         }},
        {"pop_up_open.mp3", [] {  // a rising whoosh that ends in a pop
             Samples s = silence(0.45);
             whoosh(s, kEffectRate, 0, 0.3, 400, 2000, 0.8, 22, 0.8);
             sweep(s, kEffectRate, 0.26, 0.14, 520, 1100, 0.45, 0.05);
             return effect(s, 0.13);
         }},
        {"close_popup.mp3", [] {  // a falling whoosh that ends in a soft pop
             Samples s = silence(0.42);
             whoosh(s, kEffectRate, 0, 0.32, 2000, 450, 0.8, 23, 0.3);
             sweep(s, kEffectRate, 0.27, 0.12, 700, 330, 0.4, 0.04);
             return effect(s, 0.13);
         }},
        {"tool_back_to_place.mp3", [] {  // a falling whoosh and a soft thud
             Samples s = silence(0.55);
             whoosh(s, kEffectRate, 0, 0.42, 1800, 380, 0.9, 24, 0.4);
             sweep(s, kEffectRate, 0.4, 0.14, 180, 70, 0.6, 0.05);
             return effect(s, 0.13);
         }},
        {"coloring_selected.mp3", [] {  // a quick shimmer of high bells
             Samples s = silence(0.6);
             const int notes[] = {88, 91, 96, 100};
             for (int i = 0; i < 4; ++i) bell(s, kEffectRate, i * 0.045, noteHz(notes[i]), 0.18, 0.16);
             return effect(s, 0.12);
         }},
        {"magic_wand_success.mp3", [] {  // a rising glissando of sparkles
             Samples s = silence(0.9);
             for (int i = 0; i < 10; ++i)
                 bell(s, kEffectRate, i * 0.05, noteHz(79 + i * 2 + (i % 3 == 2)), 0.1 + 0.01 * i, 0.18);
             return effect(s, 0.13);
         }},
        {"ho_bonus2.mp3", [] { return findChime(0); }},
        {"ho_bonus3.mp3", [] { return findChime(1); }},
        {"ho_bonus4.mp3", [] { return findChime(2); }},
        {"ho_bonus5.mp3", [] { return findChime(3); }},
        {"ho_bonus6.mp3", [] { return findChime(4); }},
        {"ho_clue.mp3", [] {  // a clear mid ding
             Samples s = silence(0.7);
             bell(s, kEffectRate, 0, noteHz(81), 0.4, 0.3);
             bell(s, kEffectRate, 0.09, noteHz(88), 0.25, 0.28);
             return effect(s);
         }},
        {"no.mp3", [] {  // a low dull buzz
             Samples s = silence(0.38);
             buzz(s, kEffectRate, 0, 0.34, 130, 0.5, 900);
             buzz(s, kEffectRate, 0, 0.34, 196, 0.25, 900);
             return effect(s);
         }},
        {"level-fail.mp3", [] {  // two sagging notes, the second bending down
             Samples s = silence(0.95);
             buzz(s, kEffectRate, 0.0, 0.3, noteHz(62), 0.4, 1400, 0.006);
             buzz(s, kEffectRate, 0.32, 0.6, noteHz(58), 0.4, 1100, 0.012);
             return effect(s, 0.14);
         }},
        {"light.mp3", [] {  // the torch switch and a glow of light
             Samples s = silence(0.7);
             tick(s, kEffectRate, 0, 0.6, 0.003, 31);
             tone(s, kEffectRate, 0, 1900, 0.3, 0.01, 0.0008);
             for (int i = 0; i < 5; ++i) bell(s, kEffectRate, 0.06 + i * 0.05, noteHz(84 + i * 3), 0.08, 0.2);
             return effect(s, 0.13);
         }},
        {"starthorow.mp3", [] {  // a star lands with a ting
             Samples s = silence(0.55);
             whoosh(s, kEffectRate, 0, 0.16, 800, 3000, 0.5, 41, 0.9);
             bell(s, kEffectRate, 0.12, noteHz(91), 0.35, 0.2);
             bell(s, kEffectRate, 0.12, noteHz(98), 0.15, 0.15);
             return effect(s);
         }},
        {"win_stage_music.mp3", [] {  // a short bright fanfare
             Samples s = silence(2.3);
             const int run[] = {72, 76, 79};
             for (int i = 0; i < 3; ++i) {
                 buzz(s, kEffectRate, i * 0.16, 0.15, noteHz(run[i]), 0.22, 2600);
                 bell(s, kEffectRate, i * 0.16, noteHz(run[i] + 12), 0.08, 0.2);
             }
             for (int note : {72, 76, 79, 84}) buzz(s, kEffectRate, 0.5, 1.1, noteHz(note), 0.16, 2400, 0.004);
             for (int i = 0; i < 6; ++i) bell(s, kEffectRate, 0.5 + i * 0.08, noteHz(96 + (i % 3) * 4), 0.06, 0.3);
             tone(s, kEffectRate, 0.5, noteHz(48), 0.3, 0.5, 0.01, 1.6);
             return effect(s, 0.14);
         }},
    };
    return table;
}

}  // namespace art
