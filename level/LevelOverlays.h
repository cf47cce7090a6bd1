// The overlays the play layer lays over itself, which the screens above it make: the result of
// a decided level and the back key's exit pop-up. The application registers the screens'
// factories at launch, so the level reaches them without including a screen.
#pragma once

#include <functional>

#include "engine/Node.h"

struct LevelOverlays {
    std::function<engine::Layer*()> complete;  // over a won level
    std::function<engine::Layer*()> failed;    // over a lost level
    // The exit pop-up; keepPausedOnNo: staying leaves the level paused (over the pause panel).
    std::function<engine::Layer*(bool keepPausedOnNo)> exitPopUp;
};

void setLevelOverlays(LevelOverlays overlays);
// The registered factories; one never registered is empty, and the level lays nothing for it.
const LevelOverlays& levelOverlays();
