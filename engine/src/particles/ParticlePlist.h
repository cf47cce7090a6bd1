// Reading particle definitions from XML property lists, and keeping any definition within sane limits.
#pragma once

#include <optional>
#include <string>

#include "engine/ParticleSystem.h"

namespace engine::detail {

// nullopt when the text is not a property list with a dictionary; unknown keys and values of
// the wrong type are ignored, numbers are clamped (see sanitizeParticleConfig).
std::optional<ParticleConfig> parseParticlePlist(std::string xml);

// Non-finite numbers fall back to their defaults; the rest are clamped into their ranges.
ParticleConfig sanitizeParticleConfig(const ParticleConfig& config);

// Systems created from now on draw the same streams as those of a fresh run, and unreadable
// particle files are reported again (the runtime's reset).
void restartParticleSeeds();

}  // namespace engine::detail
