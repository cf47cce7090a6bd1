// Particle systems: emission, motion and ageing of particles, driven by the node's update.
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "particles/ParticlePlist.h"
#include "runtime/StatesFirst.h"

namespace engine {
namespace {

// Larger definitions are not particle files; refusing them keeps a bad asset from eating memory.
constexpr std::size_t kMaxPlistBytes = 1u << 20;

// Steps of motion a system may owe its particles before it makes them unasked.
constexpr std::size_t kMostUnmovedSteps = 256;

// Each system gets its own stream, seeded by creation order, so runs repeat exactly and the
// game's random numbers are left alone.
std::uint32_t& systemsCreated() {
    static std::uint32_t created = 0;
    return created;
}

std::uint32_t nextSeed() {
    std::uint32_t z = ++systemsCreated() * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    return z ? z : 1u;
}

// xorshift32: uniform in -1..1.
float nextSigned(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state >> 8) / float(1u << 23) - 1.0f;
}

// Particle files already reported as unreadable in this run: one warning per file.
std::set<std::string>& reportedFiles() {
    static std::set<std::string> names;
    return names;
}

// The particle files parsed in this run, with the bytes each was parsed from: a system made
// again from the same bytes (a level makes the same effects over and over) skips the parse.
struct ParsedFile {
    std::vector<unsigned char> bytes;
    std::optional<ParticleConfig> config;
};

std::map<std::string, ParsedFile>& parsedFiles() {
    static std::map<std::string, ParsedFile> files;
    return files;
}

const std::optional<ParticleConfig>& configOf(const std::string& plistFile, std::vector<unsigned char> bytes) {
    ParsedFile& parsed = parsedFiles()[plistFile];
    if (parsed.bytes.empty() || parsed.bytes != bytes) {
        parsed.config = detail::parseParticlePlist(std::string(bytes.begin(), bytes.end()));
        parsed.bytes = std::move(bytes);
    }
    return parsed.config;
}

}  // namespace

void detail::makeParticleState() {
    reportedFiles();
    parsedFiles();
}

void detail::restartParticleSeeds() {
    systemsCreated() = 0;
    reportedFiles().clear();
    parsedFiles().clear();
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* system = new (std::nothrow) ParticleSystem();
    if (!system || !system->init()) {
        delete system;
        return nullptr;
    }
    system->fileName_ = plistFile;
    system->randomState_ = nextSeed();
    auto bytes = Assets::read(plistFile);
    std::optional<ParticleConfig> config;
    if (bytes && bytes->size() <= kMaxPlistBytes) config = configOf(plistFile, std::move(*bytes));
    if (config) system->initWithConfig(*config);
    else if (reportedFiles().insert(plistFile).second)
        log(LogPriority::Warning, "Assets", "missing or malformed particle file " + plistFile);
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    ParticleSystem* system = new (std::nothrow) ParticleSystem();
    if (!system || !system->init()) {
        delete system;
        return nullptr;
    }
    system->randomState_ = nextSeed();
    system->initWithConfig(config);
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    config_ = detail::sanitizeParticleConfig(config);
    if (!config_.textureFile.empty()) {
        texture_ = Runtime::get().getTextureCache().addImage(config_.textureFile);
        if (texture_) texture_->retain();
    }
    valid_ = true;
    active_ = true;
    particles_.reserve(std::size_t(config_.maxParticles));
    movedUpTo_.reserve(std::size_t(config_.maxParticles));
    return true;
}

void ParticleSystem::setDuration(float seconds) {
    config_.duration = std::isfinite(seconds) && seconds >= 0 ? seconds : kDurationEndless;
    elapsed_ = 0.0;
    active_ = valid_;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::draw(Renderer& renderer, const Transform&, const Transform& parentWorld) const {
    if (texture_ && !particles_.empty()) renderer.drawParticles(*this, parentWorld);
}

// Taken even before the first particle, so a burst does not wait for its picture.
void ParticleSystem::needPictures(Renderer& renderer) const {
    if (texture_) renderer.needPicture(*texture_);
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    const float life = c.life + c.lifeVariance * nextSigned(randomState_);
    const float angle = (c.angle + c.angleVariance * nextSigned(randomState_)) * std::numbers::pi_v<float> / 180.0f;
    const float speed = c.speed + c.speedVariance * nextSigned(randomState_);
    const Vec2 offset(c.sourceVariance.x * nextSigned(randomState_), c.sourceVariance.y * nextSigned(randomState_));
    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * nextSigned(randomState_));
    // A particle without life is born dead: it takes the random draws but is never shown.
    if (!(life > 0.0f)) return;
    Particle p;
    p.position = getPosition() + offset;
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.size = startSize;
    p.sizeDelta = (c.endSize - startSize) / life;
    p.color = c.startColor;
    p.colorDelta = {(c.endColor.r - c.startColor.r) / life, (c.endColor.g - c.startColor.g) / life,
                    (c.endColor.b - c.startColor.b) / life, (c.endColor.a - c.startColor.a) / life};
    p.timeToLive = life;
    particles_.push_back(p);
    movedUpTo_.push_back(unmovedSteps_.size());
}

void ParticleSystem::moveParticles() const {
    if (unmovedSteps_.empty()) return;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        for (std::size_t s = movedUpTo_[i]; s < unmovedSteps_.size(); ++s) {
            const float dt = unmovedSteps_[s];
            p.velocity = p.velocity + config_.gravity * dt;
            p.position = p.position + p.velocity * dt;
            p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
            p.color = {p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                       p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt};
        }
        movedUpTo_[i] = 0;
    }
    unmovedSteps_.clear();
}

void ParticleSystem::update(float dt) {
    if (!valid_ || !(dt > 0.0f) || !std::isfinite(dt)) return;
    if (active_) {
        const std::size_t cap = std::size_t(config_.maxParticles);
        const std::size_t room = cap - std::min(particles_.size(), cap);
        emitCounter_ += dt * config_.emissionRate;
        const float due = std::floor(emitCounter_);
        const std::size_t count = std::min(room, std::size_t(due));
        for (std::size_t i = 0; i < count; ++i) emit();
        // No backlog builds up while the system is full.
        emitCounter_ = count < std::size_t(due) ? 0.0f : emitCounter_ - float(count);
        elapsed_ += dt;
        if (config_.duration >= 0.0f && elapsed_ >= config_.duration) stopSystem();
    }
    // Motion is owed, so a long unwatched run keeps a bounded list of steps.
    if (unmovedSteps_.size() >= kMostUnmovedSteps) moveParticles();
    unmovedSteps_.push_back(dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            p = particles_.back();
            particles_.pop_back();
            movedUpTo_[i] = movedUpTo_.back();
            movedUpTo_.pop_back();
            continue;
        }
        ++i;
    }
    if (particles_.empty()) unmovedSteps_.clear();
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
        // Kept alive to the end of the frame: the scheduler is still inside this call.
        retain();
        removeFromParent();
        autorelease();
    }
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

}  // namespace engine
