// Particle systems defined by XML property-list assets. The file format (every key, its
// meaning and its default) is documented in engine/docs/particles.md.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Texture;

struct ParticleConfig {
    float duration = -1.0f;           // seconds of emission; -1 = endless
    float emissionRate = 10.0f;       // particles per second
    int maxParticles = 100;
    float life = 1.0f, lifeVariance = 0.0f;
    float speed = 0.0f, speedVariance = 0.0f;
    float angle = 90.0f, angleVariance = 0.0f;      // degrees, 0 = right, 90 = up
    Vec2 gravity;
    Vec2 sourceVariance;                             // emission area half-size
    float startSize = 16.0f, startSizeVariance = 0.0f;
    float endSize = 16.0f;
    Color4F startColor, endColor;
    std::string textureFile;
    bool additive = false;                           // light adds to what is behind it
};

struct Particle {
    Vec2 position;   // in the system's parent space: a moving system leaves a trail
    Vec2 velocity;
    float size = 0.0f, sizeDelta = 0.0f;
    Color4F color, colorDelta;
    float timeToLive = 0.0f;
};

class ParticleSystem : public Node {
public:
    static constexpr float kDurationEndless = -1.0f;

    // Never nullptr: a missing or malformed file gives an empty system that emits nothing.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);

    const std::string& getFileName() const { return fileName_; }
    // False for the empty system of a file that could not be read.
    bool isValid() const { return valid_; }
    const ParticleConfig& getConfig() const { return config_; }

    // Restarts the emission clock with a new duration (-1 endless).
    void setDuration(float seconds);
    float getDuration() const { return config_.duration; }
    // Still emitting.
    bool isActive() const { return active_; }
    void stopSystem();
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const {
        moveParticles();
        return particles_;
    }
    Texture* getTexture() const { return texture_; }
    // Removes the system from its parent once it has stopped emitting and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const Transform& world, const Transform& parentWorld) const override;
    void needPictures(Renderer& renderer) const override;
    ~ParticleSystem() override;

protected:
    ParticleSystem() = default;

private:
    bool initWithConfig(const ParticleConfig& config);
    void emit();
    void moveParticles() const;

    ParticleConfig config_;
    std::string fileName_;
    bool valid_ = false;
    bool active_ = false;
    bool autoRemove_ = false;
    double elapsed_ = 0.0;
    float emitCounter_ = 0.0f;
    std::uint32_t randomState_ = 1;
    // Particles age every step, but move only when they are looked at (drawn, read): each owes
    // the steps from its entry in unmovedSteps_ on, made then with the same sums in the same order.
    mutable std::vector<Particle> particles_;
    mutable std::vector<std::size_t> movedUpTo_;
    mutable std::vector<float> unmovedSteps_;
    Texture* texture_ = nullptr;  // retained
};

}  // namespace engine
