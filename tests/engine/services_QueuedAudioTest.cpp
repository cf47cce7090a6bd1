// Sound asked for before the device is open: kept, then carried out on the device in order.
#include <string>
#include <vector>

#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// A device that writes down every call and hands out its own ids, from 41 up; it refuses
// "refused.mp3" with id 0, as a device does with a sound it cannot decode.
class RecordingDevice : public AudioBackend {
public:
    explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}

    void playMusic(const std::string& file, bool loop) override {
        say("music " + file + (loop ? " looping" : ""));
        playing_ = true;
    }
    void stopMusic() override { say("stop music"), playing_ = false; }
    void pauseMusic() override { say("pause music"); }
    void resumeMusic() override { say("resume music"); }
    bool isMusicPlaying() const override { return playing_; }
    void setMusicVolume(float volume) override { say("music volume " + std::to_string(volume)); }
    unsigned playEffect(const std::string& file, bool loop, float, float, float) override {
        if (file == "refused.mp3") {
            say("effect " + file + " refused");
            return 0;
        }
        const unsigned id = nextId_++;
        say("effect " + file + (loop ? " looping" : "") + " as " + std::to_string(id));
        return id;
    }
    void pauseEffect(unsigned id) override { say("pause " + std::to_string(id)); }
    void resumeEffect(unsigned id) override { say("resume " + std::to_string(id)); }
    void stopEffect(unsigned id) override { say("stop " + std::to_string(id)); }
    void pauseAllEffects() override { say("pause all"); }
    void resumeAllEffects() override { say("resume all"); }
    void stopAllEffects() override { say("stop all"); }
    void setEffectsVolume(float volume) override { say("effects volume " + std::to_string(volume)); }
    void setOutputVolume(float volume) override { say("output " + std::to_string(volume)); }

private:
    void say(const std::string& call) { calls_.push_back(call); }

    std::vector<std::string>& calls_;
    unsigned nextId_ = 41;
    bool playing_ = false;
};

class QueuedAudioTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (const char* name : {"music.mp3", "click.mp3", "loop.mp3", "refused.mp3"}) writeFile(name, "ID3");
    }

    void open() { queued.open(std::make_unique<RecordingDevice>(calls)); }

    std::vector<std::string> calls;
    QueuedAudioBackend queued;
};

// Catches requests lost, reordered or carried out twice across the open, and a device
// touched before it is open.
TEST_F(QueuedAudioTest, RequestsBeforeTheOpenAreCarriedOutInOrderAfterIt) {
    queued.setOutputVolume(0.5f);
    queued.setMusicVolume(0.25f);
    queued.playMusic("music.mp3", true);
    const unsigned loop = queued.playEffect("loop.mp3", true, 1.0f, 0.0f, 1.0f);
    queued.pauseEffect(loop);
    queued.setEffectsVolume(0.75f);
    queued.pauseMusic();
    queued.setOutputVolume(0.0f);
    EXPECT_FALSE(queued.isOpen());
    open();
    EXPECT_EQ(calls, (std::vector<std::string>{"output 0.500000", "music volume 0.250000", "music music.mp3 looping",
                                               "effect loop.mp3 looping as 41", "pause 41", "effects volume 0.750000",
                                               "pause music", "output 0.000000"}));
    calls.clear();
    queued.resumeMusic();
    queued.resumeEffect(loop);
    open();
    EXPECT_EQ(calls, (std::vector<std::string>{"resume music", "resume 41"})) << "after the open, straight to the device; "
                                                                                 "a second open changes nothing";
}

// Catches an effect stopped before the open that is still heard, and ids that reach the
// wrong effect once ids handed out before the open meet the device's own.
TEST_F(QueuedAudioTest, EffectIdsReachTheirOwnEffectAcrossTheOpen) {
    const unsigned stopped = queued.playEffect("click.mp3", false, 1.0f, 0.0f, 1.0f);
    const unsigned kept = queued.playEffect("loop.mp3", true, 1.0f, 0.0f, 1.0f);
    const unsigned refused = queued.playEffect("refused.mp3", false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(queued.playEffect("absent.mp3", false, 1.0f, 0.0f, 1.0f), 0u) << "a missing file has no id, as on a device";
    queued.stopEffect(stopped);
    open();
    EXPECT_EQ(calls, (std::vector<std::string>{"effect loop.mp3 looping as 41", "effect refused.mp3 refused"}));

    calls.clear();
    const unsigned later = queued.playEffect("click.mp3", false, 1.0f, 0.0f, 1.0f);
    for (unsigned before : {0u, stopped, kept, refused}) EXPECT_NE(later, before);
    queued.pauseEffect(kept);
    queued.pauseEffect(later);
    queued.stopEffect(refused);
    queued.stopEffect(stopped);
    EXPECT_EQ(calls, (std::vector<std::string>{"effect click.mp3 as 42", "pause 41", "pause 42", "stop 0", "stop 0"}))
        << "an id the device never played reaches none of its effects";
}

// Catches stopping all effects before the open that misses one, or that also drops effects
// asked for after it.
TEST_F(QueuedAudioTest, StoppingAllEffectsBeforeTheOpenDropsOnlyThoseBeforeIt) {
    queued.playEffect("click.mp3", false, 1.0f, 0.0f, 1.0f);
    queued.playEffect("loop.mp3", true, 1.0f, 0.0f, 1.0f);
    queued.stopAllEffects();
    queued.playEffect("click.mp3", false, 1.0f, 0.0f, 1.0f);
    open();
    EXPECT_EQ(calls, (std::vector<std::string>{"effect click.mp3 as 41"}));
}

// Catches answers that do not follow the requests before the open (the game starts music
// again when it is not playing), or that ignore the device after it.
TEST_F(QueuedAudioTest, AnswersFollowTheRequestsBeforeTheOpenAndTheDeviceAfterIt) {
    queued.playMusic("music.mp3", true);
    EXPECT_TRUE(queued.isMusicPlaying());
    queued.playMusic("absent.mp3", true);
    EXPECT_FALSE(queued.isMusicPlaying()) << "a missing file does not play";
    EXPECT_EQ(queued.getDevice(), nullptr);

    open();
    EXPECT_NE(dynamic_cast<RecordingDevice*>(queued.getDevice()), nullptr);
    EXPECT_TRUE(queued.isMusicPlaying()) << "the recording device plays whatever it is given";
    queued.stopMusic();
    EXPECT_FALSE(queued.isMusicPlaying());
}

// Catches a failed open (no device: the silent fallback) that loses what was asked, and a
// queue that never opens and is simply let go.
TEST_F(QueuedAudioTest, OnTheSilentFallbackTheGameStateIsKept) {
    {
        QueuedAudioBackend neverOpened;
        neverOpened.playMusic("music.mp3", true);
        neverOpened.playEffect("loop.mp3", true, 1.0f, 0.0f, 1.0f);
    }
    queued.playMusic("music.mp3", true);
    const unsigned loop = queued.playEffect("loop.mp3", true, 1.0f, 0.0f, 1.0f);
    queued.setEffectsVolume(0.5f);
    auto silent = std::make_unique<SilentAudioBackend>();
    const SilentAudioBackend& device = *silent;
    queued.open(std::move(silent));
    EXPECT_EQ(device.getMusicFile(), "music.mp3");
    EXPECT_TRUE(device.isMusicPlaying());
    EXPECT_EQ(device.getEffectsVolume(), 0.5f);
    queued.pauseEffect(loop);
    ASSERT_EQ(device.getEffects().size(), 1u);
    EXPECT_TRUE(device.getEffects().begin()->second.paused);
}

}  // namespace
