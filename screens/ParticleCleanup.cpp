#include "screens/ParticleCleanup.h"

#include <utility>

#include "engine/Actions.h"

float particleFinishTime(const engine::ParticleConfig& config) {
    if (config.duration < 0.0f) {
        return -1.0f;
    }
    return config.duration + config.life + config.lifeVariance;
}

void removeParticlesWhenFinished(engine::ParticleSystem* system, std::function<void()> onRemoved) {
    // A system whose file could not be read emits nothing and goes at once.
    const float finish = system->isValid() ? particleFinishTime(system->getConfig()) : 0.0f;
    if (finish < 0.0f) {
        return;
    }
    // Runs on the system itself, so it is dropped with the system if the scene goes first.
    system->runAction(engine::Sequence::create({
        engine::Delay::create(finish),
        engine::Call::create([onRemoved = std::move(onRemoved)] {
            if (onRemoved) {
                onRemoved();
            }
        }),
        engine::RemoveSelf::create(),
    }));
}
