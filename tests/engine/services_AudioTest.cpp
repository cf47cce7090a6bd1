// Sound: the facade over the silent backend, which remembers what a device would be doing.
#include <cmath>

#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

class AudioTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        writeFile("music.mp3", "ID3");
        writeFile("click.mp3", "ID3");
        auto backend = std::make_unique<SilentAudioBackend>();
        silent = backend.get();
        Audio::setBackend(std::move(backend));
    }
    SilentAudioBackend* silent = nullptr;
};

// Catches music state lost between calls, and missing music reported as playing (the game
// restarts the music only when it is not playing).
TEST_F(AudioTest, MusicStateFollowsTheCalls) {
    Audio::playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    EXPECT_EQ(silent->getMusicFile(), "music.mp3");
    EXPECT_TRUE(silent->isMusicLooping());
    Audio::pauseBackgroundMusic();
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    EXPECT_TRUE(silent->isMusicPaused());
    Audio::resumeBackgroundMusic();
    EXPECT_TRUE(Audio::isBackgroundMusicPlaying());
    Audio::stopBackgroundMusic();
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    Audio::resumeBackgroundMusic();
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());

    Audio::playBackgroundMusic("absent.mp3", true);
    EXPECT_FALSE(Audio::isBackgroundMusicPlaying());
    EXPECT_EQ(silent->getMusicFile(), "absent.mp3");
}

// Catches ids that repeat or start at 0, a missing sound that gets an id, and calls by id that
// reach the wrong effect.
TEST_F(AudioTest, EffectsGetIncreasingIdsAndAreControlledById) {
    const unsigned tick = Audio::playEffect("click.mp3", true);
    const unsigned tap = Audio::playEffect("click.mp3");
    EXPECT_EQ(tick, 1u);
    EXPECT_EQ(tap, 2u);
    EXPECT_EQ(Audio::playEffect("absent.mp3"), 0u);
    EXPECT_EQ(Audio::playEffect("click.mp3"), 3u);
    EXPECT_TRUE(silent->getEffect(tick)->loop);
    EXPECT_FALSE(silent->getEffect(tap)->loop);

    Audio::pauseEffect(tick);
    EXPECT_TRUE(silent->getEffect(tick)->paused);
    EXPECT_FALSE(silent->getEffect(tap)->paused);
    Audio::resumeEffect(tick);
    Audio::stopEffect(tap);
    EXPECT_FALSE(silent->getEffect(tick)->paused);
    EXPECT_TRUE(silent->getEffect(tap)->stopped);
    EXPECT_FALSE(silent->getEffect(tick)->stopped);
    Audio::stopEffect(999);
    EXPECT_EQ(silent->getEffect(999), nullptr);
}

// Catches all-effect calls that skip effects, or revive stopped ones.
TEST_F(AudioTest, AllEffectCallsReachEveryLiveEffect) {
    const unsigned a = Audio::playEffect("click.mp3", true), b = Audio::playEffect("click.mp3");
    Audio::stopEffect(b);
    Audio::pauseAllEffects();
    EXPECT_TRUE(silent->getEffect(a)->paused);
    EXPECT_FALSE(silent->getEffect(b)->paused);
    Audio::resumeAllEffects();
    EXPECT_FALSE(silent->getEffect(a)->paused);
    EXPECT_TRUE(silent->getEffect(b)->stopped);
    Audio::stopAllEffects();
    EXPECT_TRUE(silent->getEffect(a)->stopped);
}

// Catches out-of-range or NaN parameters passed on to a device.
TEST_F(AudioTest, VolumesAndEffectParametersAreClamped) {
    Audio::setBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(silent->getMusicVolume(), 0.3f);
    Audio::setBackgroundMusicVolume(4);
    EXPECT_EQ(silent->getMusicVolume(), 1.0f);
    Audio::setEffectsVolume(NAN);
    EXPECT_EQ(silent->getEffectsVolume(), 0.0f);
    const unsigned id = Audio::playEffect("click.mp3", false, -2, 5, -1);
    const auto* effect = silent->getEffect(id);
    EXPECT_EQ(effect->pitch, 1.0f);
    EXPECT_EQ(effect->pan, 1.0f);
    EXPECT_EQ(effect->gain, 0.0f);
    const auto* plain = silent->getEffect(Audio::playEffect("click.mp3"));
    EXPECT_EQ(plain->pitch, 1.0f);
    EXPECT_EQ(plain->pan, 0.0f);
    EXPECT_EQ(plain->gain, 1.0f);
}

// Catches a mute or master volume kept by one backend only (lost when another is installed),
// one that changes the game's own volumes, or a master volume outside 0..1.
TEST_F(AudioTest, TheSwitchAndMasterVolumeAreAudiosAndReachEveryBackend) {
    Audio::setMasterVolume(0.5f);
    EXPECT_EQ(silent->getOutputVolume(), 0.5f);
    Audio::setBackgroundMusicVolume(0.3f);
    Audio::setMuted(true);
    EXPECT_EQ(silent->getOutputVolume(), 0.0f);
    EXPECT_EQ(silent->getMusicVolume(), 0.3f) << "muting keeps the game's own volume";

    auto next = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* installed = next.get();
    Audio::setBackend(std::move(next));
    EXPECT_TRUE(Audio::isMuted());
    EXPECT_EQ(installed->getOutputVolume(), 0.0f) << "a backend installed later starts muted";
    Audio::setMuted(false);
    EXPECT_EQ(installed->getOutputVolume(), 0.5f);

    const struct {
        float asked, kept;
    } cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        Audio::setMasterVolume(c.asked);
        EXPECT_EQ(Audio::getMasterVolume(), c.kept) << c.asked;
        EXPECT_EQ(installed->getOutputVolume(), c.kept) << c.asked;
    }
    Audio::setMasterVolume(1.0f);
}

// Catches a facade without a backend before a platform installs one.
TEST_F(ServicesTest, AudioStartsSilentAndWorks) {
    Audio::setBackend(nullptr);
    writeFile("click.mp3", "ID3");
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&Audio::backend()), nullptr);
    EXPECT_EQ(Audio::playEffect("click.mp3"), 1u);
}

}  // namespace
