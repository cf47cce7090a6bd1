// Small pieces the mode openings and the rapid rush rounds share.
#pragma once

#include "engine/Actions.h"
#include "engine/Node.h"

// An instant step that plays a sound effect once.
engine::FiniteTimeAction* playSoundAction(const char* file);

// The intro panels of hard, computer and rapid rush levels: they grow to scale over 0.5 s,
// stay, and shrink away from 2.0 s to 2.5 s, each move with its sound.
void popIntroPanel(engine::Layer* panel, float scale);
