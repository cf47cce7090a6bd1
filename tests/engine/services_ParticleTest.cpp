// Particle systems: property-list parsing with fallbacks, and the simulation of emission,
// motion, ageing and removal.
#include <cmath>
#include <map>
#include <set>

#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// A property list with the given entries, each already wrapped in its value element.
std::string plist(const std::map<std::string, std::string>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) xml += "  <key>" + key + "</key>\n  " + value + "\n";
    return xml + "</dict>\n</plist>\n";
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

std::string real(double v) {
    return "<real>" + std::to_string(v) + "</real>";
}

class ParticleTest : public ServicesTest {
protected:
    ParticleSystem* load(const std::map<std::string, std::string>& entries) {
        writeFile("effect.plist", plist(entries));
        return ParticleSystem::create("effect.plist");
    }
    // A system in the running scene, emitting straight up without spread.
    ParticleSystem* addSystem(ParticleConfig config) {
        config.angleVariance = 0;
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        scene_ = scene_ ? scene_ : runScene();
        scene_->addChild(system);
        return system;
    }
    Scene* scene_ = nullptr;
};

// Catches keys read under the wrong name or type, and a texture not loaded through the cache.
TEST_F(ParticleTest, ReadsEveryKeyOfTheFormat) {
    writePng("dot.png", 8, 8);
    ParticleSystem* system = load({
        {"duration", real(1.5)}, {"emissionRate", real(90)}, {"maxParticles", "<integer>60</integer>"},
        {"particleLifespan", real(0.6)}, {"particleLifespanVariance", real(0.2)}, {"speed", real(150)},
        {"speedVariance", real(50)}, {"angle", real(45)}, {"angleVariance", real(180)}, {"gravityx", real(3)},
        {"gravityy", real(-120)}, {"startParticleSize", real(30)}, {"startParticleSizeVariance", real(10)},
        {"finishParticleSize", real(6)}, {"startColorRed", real(0.1)}, {"startColorGreen", real(0.2)},
        {"startColorBlue", real(0.3)}, {"startColorAlpha", real(0.4)}, {"finishColorRed", real(0.5)},
        {"finishColorGreen", real(0.6)}, {"finishColorBlue", real(0.7)}, {"finishColorAlpha", real(0.8)},
        {"sourcePositionVariancex", real(8)}, {"sourcePositionVariancey", real(9)},
        {"textureFileName", "<string>dot.png</string>"}, {"someFutureKey", "<array/>"},
    });
    ASSERT_TRUE(system->isValid());
    const ParticleConfig& c = system->getConfig();
    EXPECT_FLOAT_EQ(c.duration, 1.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 90);
    EXPECT_EQ(c.maxParticles, 60);
    EXPECT_FLOAT_EQ(c.life, 0.6f);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.2f);
    EXPECT_FLOAT_EQ(c.speed, 150);
    EXPECT_FLOAT_EQ(c.speedVariance, 50);
    EXPECT_FLOAT_EQ(c.angle, 45);
    EXPECT_FLOAT_EQ(c.angleVariance, 180);
    EXPECT_EQ(c.gravity, Vec2(3, -120));
    EXPECT_FLOAT_EQ(c.startSize, 30);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 10);
    EXPECT_FLOAT_EQ(c.endSize, 6);
    EXPECT_FLOAT_EQ(c.startColor.r, 0.1f);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.2f);
    EXPECT_FLOAT_EQ(c.startColor.b, 0.3f);
    EXPECT_FLOAT_EQ(c.startColor.a, 0.4f);
    EXPECT_FLOAT_EQ(c.endColor.r, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.g, 0.6f);
    EXPECT_FLOAT_EQ(c.endColor.b, 0.7f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.8f);
    EXPECT_EQ(c.sourceVariance, Vec2(8, 9));
    EXPECT_EQ(c.textureFile, "dot.png");
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
}

// Catches hostile values passed through: NaN, infinities, negative counts, absurd sizes and
// values of the wrong type must be clamped or fall back to the default.
TEST_F(ParticleTest, BadValuesAreClampedOrFallBack) {
    const ParticleConfig defaults;
    ParticleSystem* system = load({
        {"emissionRate", "<real>nan</real>"}, {"maxParticles", "<integer>-5</integer>"},
        {"particleLifespan", "<real>inf</real>"}, {"speed", "<string>fast</string>"},
        {"startParticleSize", real(1e12)}, {"finishParticleSize", real(-4)}, {"startColorRed", real(7)},
        {"startColorGreen", "<real>0.5 and more</real>"}, {"duration", real(-3)}, {"angle", "<real></real>"},
        {"gravityy", "<integer>99999999999999999999</integer>"}, {"textureFileName", real(3)},
    });
    ASSERT_TRUE(system->isValid());
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.emissionRate, defaults.emissionRate);
    EXPECT_EQ(c.maxParticles, defaults.maxParticles);
    EXPECT_EQ(c.life, defaults.life);
    EXPECT_EQ(c.speed, defaults.speed);
    EXPECT_EQ(c.angle, defaults.angle);
    EXPECT_EQ(c.startColor.g, defaults.startColor.g);
    EXPECT_EQ(c.textureFile, "");
    EXPECT_EQ(c.startSize, 4096.0f);
    EXPECT_EQ(c.endSize, 0.0f);
    EXPECT_EQ(c.startColor.r, 1.0f);
    EXPECT_EQ(c.duration, ParticleSystem::kDurationEndless);
    EXPECT_LE(c.gravity.y, 100000.0f);
    ParticleSystem* capped = load({{"maxParticles", "<integer>2000000000</integer>"}});
    EXPECT_EQ(capped->getConfig().maxParticles, 10000);
}

// Catches a crash, a hang or a half-built system for files that are not particle lists.
TEST_F(ParticleTest, UnreadableFilesGiveAnEmptySystemThatEmitsNothing) {
    const std::map<std::string, std::string> files = {
        {"truncated.plist", plist({{"emissionRate", real(50)}}).substr(0, 70)},
        {"notxml.plist", "emissionRate = 50"},
        {"nodict.plist", "<plist version=\"1.0\"><array/></plist>"},
        {"deep.plist", "<plist><dict>" + std::string(100000, '<') + "</dict></plist>"},
        {"nested.plist", "<plist>" + repeated("<a>", 50000)},
        // End tags hidden where the parser sees none must not hide the real depth.
        {"comment.plist", "<plist><dict><!--" + repeated("</", 100000) + "-->" + repeated("<a>", 100000)},
        {"attribute.plist", "<plist><dict><b c=\"" + repeated("</", 100000) + "\"/>" + repeated("<a>", 100000)},
        {"doctype.plist", "<plist><dict><!DOCTYPE d [" + repeated("</", 100000) + "]>" + repeated("<a>", 100000)},
        {"binary.plist", std::string("bplist00\0\xFF\x01", 11)},
        {"empty.plist", ""},
    };
    for (const auto& [name, text] : files) writeFile(name, text);
    Scene* scene = runScene();
    std::vector<std::string> names = {"absent.plist"};
    for (const auto& entry : files) names.push_back(entry.first);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        logs.clear();
        ParticleSystem* system = ParticleSystem::create(name);
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->isValid());
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getFileName(), name);
        EXPECT_EQ(logCount("Assets"), 1u);
        scene->addChild(system);
        system->setDuration(1.0f);
    }
    frames(30);
    for (Node* child : scene->getChildren()) EXPECT_EQ(static_cast<ParticleSystem*>(child)->getParticleCount(), 0u);
}

// Catches emission off its rate, a cap that lets the count grow past max particles, and a
// duration that does not stop the emission.
TEST_F(ParticleTest, EmitsAtItsRateUpToTheCapForItsDuration) {
    ParticleConfig config;
    config.emissionRate = 60;
    config.life = 10;
    config.maxParticles = 1000;
    config.duration = 0.5f;
    ParticleSystem* timed = addSystem(config);
    config.duration = ParticleSystem::kDurationEndless;
    config.maxParticles = 12;
    ParticleSystem* capped = addSystem(config);
    frames(30);
    EXPECT_EQ(timed->getParticleCount(), 30u);
    EXPECT_FALSE(timed->isActive());
    frames(30);
    EXPECT_EQ(timed->getParticleCount(), 30u);
    EXPECT_EQ(capped->getParticleCount(), 12u);
    EXPECT_TRUE(capped->isActive());
}

// Catches setDuration not restarting the clock of a system that already ran for a while.
TEST_F(ParticleTest, SetDurationRestartsTheClock) {
    ParticleConfig config;
    config.emissionRate = 60;
    config.life = 10;
    config.maxParticles = 1000;
    config.duration = 1.0f;
    ParticleSystem* system = addSystem(config);
    frames(50);
    system->setDuration(1.0f);
    frames(50);
    EXPECT_TRUE(system->isActive());
    frames(10);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 110u);
}

// Catches particles that move with the system instead of staying where they were born, and
// motion, size or colour that do not follow velocity, gravity and interpolation.
TEST_F(ParticleTest, ParticlesMoveAgeAndDieInTheParentsSpace) {
    ParticleConfig config;
    config.emissionRate = 60;
    config.maxParticles = 100;
    config.life = 0.5f;
    config.speed = 60;
    config.angle = 90;
    config.gravity = Vec2(0, -60);
    config.startSize = 20;
    config.endSize = 10;
    config.startColor = {1, 0, 0, 1};
    config.endColor = {0, 0, 1, 0};
    ParticleSystem* system = addSystem(config);
    system->setPosition(100, 200);
    frames(1);
    ASSERT_EQ(system->getParticleCount(), 1u);
    system->setPosition(400, 200);
    frames(14);
    // The first particle has lived 15 frames (0.25 s); the newest was born at the new position.
    const Particle& first = system->getParticles().front();
    EXPECT_FLOAT_EQ(first.position.x, 100);
    EXPECT_NEAR(first.position.y, 200 + 60 * 0.25f - 0.5f * 60 * 0.25f * 0.25f, 0.6f);
    EXPECT_NEAR(first.size, 15, 0.01f);
    EXPECT_NEAR(first.color.r, 0.5f, 0.001f);
    EXPECT_NEAR(first.color.b, 0.5f, 0.001f);
    EXPECT_NEAR(system->getParticles().back().position.x, 400, 0.001f);
    system->stopSystem();
    frames(27);
    EXPECT_GT(system->getParticleCount(), 0u);
    frames(4);
    EXPECT_EQ(system->getParticleCount(), 0u);
}

// Catches a simulation that runs on while the runtime is paused.
TEST_F(ParticleTest, PausingTheRuntimeFreezesTheSystem) {
    ParticleConfig config;
    config.emissionRate = 60;
    config.life = 10;
    config.speed = 100;
    ParticleSystem* system = addSystem(config);
    frames(10);
    const std::vector<Particle> before = system->getParticles();
    Runtime::get().pause();
    frames(30);
    Runtime::get().resume();
    ASSERT_EQ(system->getParticleCount(), before.size());
    EXPECT_EQ(system->getParticles().front().position, before.front().position);
}

// Catches a finished system left in the scene, or one removed while it still has particles.
TEST_F(ParticleTest, AutoRemoveLeavesOnceTheLastParticleDied) {
    ParticleConfig config;
    config.emissionRate = 60;
    config.life = 0.5f;
    config.duration = 0.25f;
    ParticleSystem* system = addSystem(config);
    system->setAutoRemoveOnFinish(true);
    system->retain();
    std::size_t countBeforeRemoval = 0;
    for (int frame = 0; frame < 120 && system->getParent(); ++frame) {
        countBeforeRemoval = system->getParticleCount();
        frames(1);
    }
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_GT(countBeforeRemoval, 0u);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_FALSE(system->isActive());
    system->release();
}

// Particles move only when looked at. Catches a particle given steps from before its birth or
// another particle's steps (they are moved in place when one dies), steps lost or given twice
// when a long unwatched run is made on the way, and any sum made in another order: a system
// looked at now and then must be, float for float, its twin looked at every step.
TEST_F(ParticleTest, ParticlesLookedAtNowAndThenAreTheirTwinsLookedAtEveryStep) {
    ParticleConfig config;
    config.emissionRate = 45;
    config.maxParticles = 40;
    config.life = 1.0f;
    config.speed = 70;
    config.gravity = Vec2(3, -50);
    config.startSize = 20;
    config.endSize = 4;
    config.startColor = {1, 0.5f, 0, 1};
    config.endColor = {0, 0.25f, 1, 0};
    ParticleSystem* everyStep = ParticleSystem::createWithConfig(config);
    ParticleSystem* nowAndThen = ParticleSystem::createWithConfig(config);
    everyStep->retain();
    nowAndThen->retain();
    const float times[] = {1.0f / 60, 1.0f / 60, 1.0f / 30, 0.001f, 1.0f / 60, 0.9f, 1.0f / 60};
    const std::set<int> looks = {0, 5, 6, 97, 194, 291, 650, 699};
    for (int step = 0; step < 700; ++step) {
        const float dt = step > 300 && step < 600 ? 1.0f / 60 : times[step % 7];
        everyStep->update(dt);
        nowAndThen->update(dt);
        const std::vector<Particle> expected = everyStep->getParticles();
        if (!looks.contains(step)) continue;
        const std::vector<Particle>& seen = nowAndThen->getParticles();
        ASSERT_EQ(seen.size(), expected.size()) << "step " << step;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Particle& a = seen[i];
            const Particle& b = expected[i];
            EXPECT_TRUE(a.position == b.position && a.velocity == b.velocity && a.size == b.size &&
                        a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
                        a.color.a == b.color.a && a.timeToLive == b.timeToLive)
                << "step " << step << ", particle " << i;
        }
    }
    EXPECT_GT(everyStep->getParticleCount(), 30u);
    everyStep->release();
    nowAndThen->release();
}

// Catches particle bursts drawing from the game's random numbers, which would change what the
// game does next; and catches a generator that gives every system the same stream.
TEST_F(ParticleTest, ParticlesUseTheirOwnRandomNumbers) {
    ParticleConfig config;
    config.emissionRate = 600;
    config.life = 10;
    config.speed = 50;
    config.speedVariance = 40;
    seedRandom(7);
    const std::uint32_t expected = [] { std::uint32_t first = random32(); seedRandom(7); return first; }();
    ParticleSystem* one = addSystem(config);
    ParticleSystem* two = addSystem(config);
    frames(10);
    EXPECT_EQ(random32(), expected);
    ASSERT_EQ(one->getParticleCount(), two->getParticleCount());
    EXPECT_NE(one->getParticles().front().velocity, two->getParticles().front().velocity);
    seedRandom(1);
}

// Catches particle streams that carry on across a reset, so a second run in the same process
// would not repeat the first.
TEST_F(ParticleTest, AResetRunRepeatsTheParticlesOfTheFirst) {
    ParticleConfig config;
    config.emissionRate = 60;
    config.speedVariance = 40;
    const auto firstVelocity = [&] {
        ParticleSystem* system = addSystem(config);
        frames(2);
        return system->getParticles().at(0).velocity;
    };
    const Vec2 first = firstVelocity();
    Runtime::reset();
    scene_ = nullptr;
    EXPECT_EQ(firstVelocity(), first);
}

// Catches a kept parse reused for a file whose bytes changed but whose size and time did not, and
// bytes that are not a particle file kept as the last good ones.
TEST_F(ParticleTest, EveryFileIsReadAgainAndParsedAgainWhenItsBytesDiffer) {
    const auto rateOf = [this](const std::string& rate, std::filesystem::file_time_type when) {
        writeFile("effect.plist", plist({{"emissionRate", "<real>" + rate + "</real>"}}));
        std::filesystem::last_write_time(path("effect.plist"), when);
        ParticleSystem* system = ParticleSystem::create("effect.plist");
        return system->isValid() ? system->getConfig().emissionRate : -1.0f;
    };
    const auto when = std::filesystem::file_time_type::clock::now();
    EXPECT_FLOAT_EQ(rateOf("10", when), 10);
    EXPECT_FLOAT_EQ(rateOf("20", when), 20);
    EXPECT_FLOAT_EQ(rateOf("20", when), 20);
    writeFile("effect.plist", "<plist><dict><key>");
    EXPECT_FALSE(ParticleSystem::create("effect.plist")->isValid());
    EXPECT_FLOAT_EQ(rateOf("10", when), 10);
}

}  // namespace
