// The SDL2_mixer backend on SDL's disk audio driver, which writes to a file exactly what a
// player would hear. Every check reads that file from a position taken after the call it
// is about, so a busy machine only makes a test wait longer, never pass or fail wrongly.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/platform/SdlAudio.h"

namespace fs = std::filesystem;
using engine::SdlAudioBackend;

namespace {

// Rate of the generated tones and also the rate the device must open at: open() asserts it, since
// bytesOf() turns seconds into file positions with this number.
constexpr int kRate = 44100;
constexpr std::size_t kFrameBytes = 4;  // 16-bit stereo
// What a call can still miss: the buffer being mixed while it ran, plus the bytes the
// driver's file stream holds back.
constexpr double kSettle = 0.15;
// About 0.12% of full scale, against a peak near 16384 for the test tones.
constexpr int kSilence = 40;  // the loudest sample still counted as silence

// A mono 16-bit WAV of a sine tone at the given share of full scale, after a silence.
std::string toneWav(double seconds, double amplitude, double hertz = 440, double silenceFirst = 0) {
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::string out;
    // Appends the low bytes of v, least significant first, as WAV stores its numbers.
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    out += "RIFF";
    // The RIFF size counts what follows it: 36 bytes of headers plus the samples. One second is
    // 88200 bytes of samples, so 88236.
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    // Format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
    out += "data";
    put(samples * 2, 4);
    const auto silent = static_cast<std::uint32_t>(silenceFirst * kRate);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double level = i < silent ? 0.0 : amplitude * 32767 * std::sin(2 * M_PI * hertz * i / kRate);
        // The cast wraps a negative level to its two's complement bits, so -1 is written as FF FF.
        put(static_cast<std::uint16_t>(std::lround(level)), 2);
    }
    return out;
}

// Gives each test a folder of generated sounds and a backend whose output can be measured. A test
// calls open(), makes a call on sdl_, then uses listen(), or waitPast() with peak(), to find the
// loudest sample in a stretch of output_. Positions are byte offsets into that file and stay on
// frame boundaries, because a shifted one would mix up left and right. Time is counted in bytes
// written, not by the clock.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = fs::temp_directory_path() / ("quilmore-sdl-audio-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        output_ = folder_ / "heard.raw";
        engine::Assets::setRoot(folder_.string());
        write("tone.wav", toneWav(1.0, 0.5));
        write("short.wav", toneWav(0.25, 0.5));
        write("blip.wav", toneWav(0.05, 0.5));
        // The sink captures this fixture, so TearDown() has to reset it before the fixture is
        // gone.
        engine::setLogSink([this](engine::LogPriority, const std::string& tag, const std::string& text) {
            logs_.push_back(tag + ": " + text);
        });
    }

    void TearDown() override {
        // The backend goes first, while the log sink and the folder it may still use are there.
        // From here on sdl_ no longer points to a live object.
        audio_.reset();
        engine::resetLogSink();
        unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(folder_);
    }

    void write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when this returns.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    // Opens the backend on a driver; "disk" writes what is heard to output_.
    void open(const char* driver) {
        // Both variables must be set before the backend opens, as SDL reads them while opening its
        // driver.
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        audio_ = SdlAudioBackend::openOrSilent();
        // openOrSilent() can also return a SilentAudioBackend; the cast is then null and the test
        // fails here instead of measuring nothing.
        sdl_ = dynamic_cast<SdlAudioBackend*>(audio_.get());
        ASSERT_NE(sdl_, nullptr) << "the " << driver << " driver did not open";
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // Asks the mixer what it really opened with, since kRate, kFrameBytes and the sample
        // reading in peak() hold only for this format.
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, kRate);
        ASSERT_EQ(format, AUDIO_S16LSB);
        ASSERT_EQ(channels, 2);
    }

    // Bytes heard so far, as a whole number of frames.
    std::size_t heard() const {
        std::error_code error;
        const auto size = fs::file_size(output_, error);
        // A file that does not exist yet counts as nothing heard. The division drops a
        // half-written frame: 4099 bytes become 4096.
        return error ? 0 : static_cast<std::size_t>(size) / kFrameBytes * kFrameBytes;
    }

    // Truncates to whole frames before multiplying, so the result is a multiple of kFrameBytes:
    // 0.25 s is 11025 frames, 44100 bytes.
    static std::size_t bytesOf(double seconds) { return static_cast<std::size_t>(seconds * kRate) * kFrameBytes; }

    // Waits until the player has heard the given time past a position (at most ten seconds).
    std::size_t waitPast(std::size_t from, double seconds) const {
        const std::size_t until = from + bytesOf(seconds);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (heard() < until && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Returns the position asked for, not the current end of the file, so that it can serve as
        // the exact edge of a stretch for peak().
        return until;
    }

    struct Peak {
        int left = 0, right = 0;
        int both() const { return std::max(left, right); }
    };

    // The loudest sample of each side heard between two positions.
    Peak peak(std::size_t from, std::size_t to) const {
        std::ifstream in(output_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<std::int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        Peak p;
        // Samples are interleaved, left at even indexes and right at odd ones, which holds only if
        // from lies on a frame boundary.
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            p.left = std::max(p.left, std::abs(int(samples[i])));
            p.right = std::max(p.right, std::abs(int(samples[i + 1])));
        }
        return p;
    }

    // The loudest sample heard during the next span of the given length, after letting a
    // call just made settle.
    Peak listen(double seconds) const {
        // With 0 bytes heard so far, listen(0.2) skips 26460 bytes (0.15 s) and measures from
        // there to 61740.
        const std::size_t from = waitPast(heard(), kSettle);
        return peak(from, waitPast(from, seconds));
    }

    fs::path folder_, output_;
    std::unique_ptr<engine::AudioBackend> audio_;
    // Not owned: it points into audio_, and stays null in tests that fill audio_ without open().
    SdlAudioBackend* sdl_ = nullptr;
    std::vector<std::string> logs_;
};

TEST_F(SdlAudioTest, EffectsSoundUntilStoppedOrPausedAndResumeWhereTheyWere) {
    open("disk");
    // The last two arguments are pan and gain. The effect loops, so silence later on can only come
    // from a call, not from the tone running out.
    const unsigned id = sdl_->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(id, 0u);
    EXPECT_GT(listen(0.2).both(), 10000) << "a tone at half of full scale";

    sdl_->pauseEffect(id);
    EXPECT_LE(listen(0.2).both(), kSilence) << "a paused effect is silent";
    sdl_->resumeEffect(id);
    EXPECT_GT(listen(0.2).both(), 10000);

    sdl_->pauseAllEffects();
    EXPECT_LE(listen(0.2).both(), kSilence);
    sdl_->resumeAllEffects();
    EXPECT_GT(listen(0.2).both(), 10000);

    sdl_->stopEffect(id);
    EXPECT_LE(listen(0.2).both(), kSilence) << "a stopped effect is silent";
    sdl_->resumeEffect(id);
    EXPECT_LE(listen(0.2).both(), kSilence) << "and stays stopped";

    sdl_->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    sdl_->playEffect("short.wav", true, 1.0f, 0.0f, 1.0f);
    sdl_->stopAllEffects();
    EXPECT_LE(listen(0.2).both(), kSilence);
}

TEST_F(SdlAudioTest, AnEffectEndsOnItsOwnAndItsIdNeverReachesTheNextEffectOnItsChannel) {
    open("disk");
    // Lasts 0.05 s, less than the 0.15 s listen() skips before it measures.
    const unsigned blip = sdl_->playEffect("blip.wav", false, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(blip, 0u);
    EXPECT_LE(listen(0.2).both(), kSilence) << "a 50 ms effect that does not loop is over";

    const unsigned tone = sdl_->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(tone, blip);
    sdl_->stopEffect(blip);
    sdl_->pauseEffect(blip);
    EXPECT_GT(listen(0.2).both(), 10000) << "the old id must not stop or pause the new effect";
}

TEST_F(SdlAudioTest, EffectsAreDecodedOnceAndKept) {
    open("disk");
    ASSERT_NE(sdl_->playEffect("short.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    fs::remove(folder_ / "short.wav");
    // Ends the first play, so the tone measured below can only come from the second. That one
    // loops because 0.25 s would run out before listen(0.2) is done.
    sdl_->stopAllEffects();
    const unsigned again = sdl_->playEffect("short.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(again, 0u) << "the decoded sound is kept, so the file is not read again";
    EXPECT_GT(listen(0.2).both(), 10000);
}

TEST_F(SdlAudioTest, MusicLoopsPausesResumesAndEnds) {
    open("disk");
    sdl_->playMusic("short.wav", true);
    EXPECT_TRUE(sdl_->isMusicPlaying());
    // Heard past three times its length, it is still playing: it loops.
    const std::size_t late = waitPast(heard(), 0.8);
    EXPECT_GT(peak(late, waitPast(late, 0.3)).both(), 10000);
    EXPECT_TRUE(sdl_->isMusicPlaying());

    sdl_->pauseMusic();
    EXPECT_FALSE(sdl_->isMusicPlaying()) << "paused music does not count as playing";
    EXPECT_LE(listen(0.2).both(), kSilence);
    sdl_->resumeMusic();
    EXPECT_TRUE(sdl_->isMusicPlaying());
    EXPECT_GT(listen(0.2).both(), 10000);

    sdl_->stopMusic();
    EXPECT_FALSE(sdl_->isMusicPlaying());
    EXPECT_LE(listen(0.2).both(), kSilence);

    sdl_->playMusic("short.wav", false);
    // Waits for the music's length plus the settling time; listen() then skips another 0.15 s
    // before measuring.
    waitPast(heard(), 0.25 + kSettle);
    EXPECT_LE(listen(0.2).both(), kSilence) << "music that does not loop ends";
    EXPECT_FALSE(sdl_->isMusicPlaying());
}

TEST_F(SdlAudioTest, VolumesGainAndPanScaleWhatIsHeard) {
    open("disk");
    struct Case {
        float effectsVolume, gain, pan;
        double left, right;  // expected share of the full tone on each side
    };
    // With pan 0 both sides expect effectsVolume times gain, as 0.5 * 0.5 = 0.25. Pan -1 silences
    // the right side and leaves the left at full level; pan 1 does the reverse.
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, 1.0, 1.0},  {0.5f, 1.0f, 0.0f, 0.5, 0.5},   {1.0f, 0.25f, 0.0f, 0.25, 0.25},
        {0.5f, 0.5f, 0.0f, 0.25, 0.25}, {1.0f, 1.0f, -1.0f, 1.0, 0.0}, {1.0f, 1.0f, 1.0f, 0.0, 1.0},
    };
    // Peak of the half-scale tone, 16383.5. The tolerance of 0.03 is then about 490 sample steps.
    const double full = 0.5 * 32767;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        sdl_->setEffectsVolume(c.effectsVolume);
        const unsigned id = sdl_->playEffect("tone.wav", true, 1.0f, c.pan, c.gain);
        // 0.1 s holds 44 periods of the 440 Hz tone, enough to meet its peak.
        const Peak p = listen(0.1);
        EXPECT_NEAR(p.left / full, c.left, 0.03) << "case " << i;
        EXPECT_NEAR(p.right / full, c.right, 0.03) << "case " << i;
        // Otherwise this looping tone would be mixed into the next case.
        sdl_->stopEffect(id);
    }

    sdl_->setEffectsVolume(1.0f);
    const unsigned id = sdl_->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    sdl_->setEffectsVolume(0.5f);
    EXPECT_NEAR(listen(0.1).both() / full, 0.5, 0.03) << "the effects volume reaches an effect already playing";
    sdl_->stopEffect(id);

    sdl_->playMusic("tone.wav", true);
    sdl_->setMusicVolume(0.3f);
    EXPECT_NEAR(listen(0.1).both() / full, 0.3, 0.03);
    sdl_->setOutputVolume(0.0f);
    // Set while the output is muted: it must not be heard now, yet must be remembered for when the
    // output volume returns.
    sdl_->setMusicVolume(0.6f);
    const unsigned muted = sdl_->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f);
    EXPECT_LE(listen(0.1).both(), kSilence) << "muted, whatever the game sets";
    sdl_->stopEffect(muted);
    sdl_->setOutputVolume(1.0f);
    EXPECT_NEAR(listen(0.1).both() / full, 0.6, 0.03) << "unmuted at the volume last asked for";
    // 0.5 of the output times 0.6 of the music gives the 0.3 expected.
    sdl_->setOutputVolume(0.5f);
    EXPECT_NEAR(listen(0.1).both() / full, 0.3, 0.03) << "the output volume scales the game's own";
}

TEST_F(SdlAudioTest, TheGamesMp3SoundsDecode) {
    // Copied because the asset root is the test's own folder.
    for (const char* name : {"Raze-Vevedor.mp3", "button_sound.mp3"})
        fs::copy_file(fs::path(QUILMORE_ASSET_DIR) / name, folder_ / name);
    open("disk");
    sdl_->playMusic("Raze-Vevedor.mp3", true);
    EXPECT_TRUE(sdl_->isMusicPlaying());
    EXPECT_GT(listen(0.5).both(), 1000);
    sdl_->stopMusic();
    // Taken after the music has died away but before the click is asked for. listen() would skip
    // the first 0.15 s, and with it the start of the click.
    const std::size_t from = waitPast(heard(), kSettle);
    EXPECT_NE(sdl_->playEffect("button_sound.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_GT(peak(from, waitPast(from, 0.5)).both(), 1000) << "a short click, heard from its start";
}

// Catches music asked for before the device opened that is lost, starts late or out of its
// beginning, and effects stopped before the open that are heard anyway.
TEST_F(SdlAudioTest, SoundAskedForBeforeTheOpenIsHeardFromTheOpen) {
    write("late.wav", toneWav(1.0, 0.5, 440, 0.1));
    auto owned = std::make_unique<engine::QueuedAudioBackend>();
    // The reference stays valid after the move: only ownership passes to audio_, the object stays
    // where it is.
    engine::QueuedAudioBackend& queued = *owned;
    audio_ = std::move(owned);
    queued.playMusic("late.wav", false);
    // Panned fully left, so if it were heard it would raise only the left side, while the mono
    // music is equal on both.
    queued.stopEffect(queued.playEffect("tone.wav", true, 1.0f, -1.0f, 1.0f));
    // Done by hand because the fixture's open() would replace the queued backend in audio_.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    queued.open(SdlAudioBackend::openOrSilent());
    ASSERT_NE(dynamic_cast<SdlAudioBackend*>(queued.getDevice()), nullptr);
    // The music's first tenth of a second is silent (one buffer of silence from before the
    // requests were carried out may come first).
    EXPECT_LE(peak(0, waitPast(0, 0.09)).both(), kSilence) << "the music's beginning is heard";
    // Starts at 0.15 s, past the music's 0.1 s of silence with room for a buffer of delay.
    const Peak tone = peak(bytesOf(0.15), waitPast(bytesOf(0.15), 0.2));
    EXPECT_GT(tone.right, 10000) << "then the rest of it";
    EXPECT_NEAR(tone.left, tone.right, 500) << "the effect stopped before the open, panned left, is not heard";
}

TEST_F(SdlAudioTest, MissingAndBrokenFilesAreSilence) {
    write("broken.mp3", "ID3 this is not a sound");
    write("broken.wav", "RIFF\x10\0\0\0WAVEfmt ");
    // The checks here look only at ids and playing state, so no output file is needed.
    open("dummy");
    for (const char* name : {"missing.mp3", "broken.mp3", "broken.wav", "../tone.wav"}) {
        EXPECT_EQ(sdl_->playEffect(name, false, 1.0f, 0.0f, 1.0f), 0u) << name;
        sdl_->playMusic(name, true);
        EXPECT_FALSE(sdl_->isMusicPlaying()) << name;
        // Pausing and resuming when no music was loaded must not make it count as playing.
        sdl_->pauseMusic();
        sdl_->resumeMusic();
        EXPECT_FALSE(sdl_->isMusicPlaying()) << name;
    }
    // Ids this test was never given: the plays above all returned 0.
    for (unsigned id : {0u, 12345u}) {
        sdl_->pauseEffect(id);
        sdl_->resumeEffect(id);
        sdl_->stopEffect(id);
    }
    EXPECT_NE(sdl_->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u) << "and the next good sound plays";
}

TEST_F(SdlAudioTest, ManyEffectsAtOnceGetChannelsUntilTheMixerIsFull) {
    open("dummy");
    std::vector<unsigned> ids;
    // Looping keeps the earlier effects on their channels, so none frees up during the loop and 36
    // of the 100 are refused.
    for (int i = 0; i < 100; ++i) ids.push_back(sdl_->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f));
    const auto played = std::count_if(ids.begin(), ids.end(), [](unsigned id) { return id != 0; });
    EXPECT_EQ(played, 64) << "channels grow to 64, then an effect is refused with id 0";
    sdl_->stopEffect(ids.front());
    EXPECT_NE(sdl_->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u) << "a stopped effect's channel is free";
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    // The fixture's open() is not used, as it fails the test unless a real SDL backend comes back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio_ = SdlAudioBackend::openOrSilent();
    EXPECT_NE(dynamic_cast<engine::SilentAudioBackend*>(audio_.get()), nullptr);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("without sound"), std::string::npos) << logs_[0];
    audio_->playMusic("tone.wav", true);
    // The silent backend still hands out a nonzero id, so to the caller the effect looks played,
    // not refused.
    EXPECT_NE(audio_->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u);
}

}  // namespace
