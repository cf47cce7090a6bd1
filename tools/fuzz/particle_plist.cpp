// Particle property lists: any text gives no system or one within the sane limits.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>

#include "particles/ParticlePlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto config = engine::detail::parseParticlePlist(std::string(reinterpret_cast<const char*>(data), size));
    if (config) {
        // Sanitising what was read changes nothing more.
        const auto again = engine::detail::sanitizeParticleConfig(*config);
        if (again.maxParticles != config->maxParticles || !std::isfinite(config->duration) ||
            again.life != config->life || again.startColor.a != config->startColor.a) {
            __builtin_trap();
        }
    }
    return 0;
}
