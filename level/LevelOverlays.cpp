/*
 * Holds one shared set of overlay factories, created empty on first use and replaced whole by each
 * registration.
 */
#include "level/LevelOverlays.h"

#include <utility>

namespace {

LevelOverlays& registered() {
    static LevelOverlays overlays;
    return overlays;
}

}  // namespace

void setLevelOverlays(LevelOverlays overlays) { registered() = std::move(overlays); }

const LevelOverlays& levelOverlays() { return registered(); }
