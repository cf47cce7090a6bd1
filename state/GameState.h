// Process-wide game state that one screen sets and the next reads. Main thread only.
#pragma once

#include "engine/Math.h"
#include "engine/Settings.h"

extern int levelbgnumber;     // level being played, 1-50
extern int locknumber;        // highest unlocked level, 1-51
extern int chapterManage;     // chapter chosen, 1-3
extern int hintCurrentValue;  // hints in stock
extern int hintactive;        // 1 while hints are blocked
extern int levelscenevar;     // 1 while the level is closed to finds, hints and wrong touches
extern int findobject;        // differences found in this level (rapid rush: rounds played)
extern int totolobect;        // differences per level
extern int healthmanage;      // lives left
extern int healthvalue;       // lives lost in this level
extern int starmanage;        // stars earned, 1-3
extern int open_check;        // 1 while an exit pop-up is open
extern engine::Settings* HintUseeD;  // store used for "HintScore"; null until play sets it
extern engine::Settings* LockUseeD;  // store used for "LevelnumberString"; null until level select sets it
extern engine::Size ResolutionSize;           // device drawing surface at launch
extern float Device_Resosultion_Height;       // its height

// Puts every variable back to its start value (a new run of the game, or a test).
void resetGameState();
