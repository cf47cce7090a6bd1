// One-shot particle effects leave the scene once they are over, so a long level keeps its
// node count flat.
#pragma once

#include <functional>

#include "engine/ParticleSystem.h"

// Seconds from the start of emission until the last particle of a finite system has died;
// a negative value for an endless one.
float particleFinishTime(const engine::ParticleConfig& config);

// Removes the system from its parent when it has finished; onRemoved runs just before, so
// whoever holds a pointer to it can drop it. An endless system is left alone; an empty one
// (its file could not be read) goes at once.
void removeParticlesWhenFinished(engine::ParticleSystem* system, std::function<void()> onRemoved = {});
