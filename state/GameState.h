// Process-wide game state that one screen sets and the next reads. Main thread only.
#pragma once

#include "engine/Math.h"
#include "engine/Settings.h"

// Every variable once: its type, name and start value. The declarations below, the
// definitions, resetGameState() and the registry by name all come from this table.
#define QUILMORE_GAME_STATE(X)                                                                                       \
    X(int, levelbgnumber, 1)                        /* level being played, 1-50 */                                   \
    X(int, locknumber, 1)                           /* highest unlocked level, 1-51 */                               \
    X(int, chapterManage, 0)                        /* chapter chosen, 1-3 */                                        \
    X(int, hintCurrentValue, 6)                     /* hints in stock */                                             \
    X(int, hintactive, 0)                           /* 1 while hints are blocked */                                  \
    X(int, levelscenevar, 0)                        /* 1 while finds, hints and wrong touches are shut out */        \
    X(int, findobject, 0)                           /* differences found (rapid rush: rounds played) */              \
    X(int, totolobect, 0)                           /* differences per level */                                      \
    X(int, healthmanage, 3)                         /* lives left */                                                 \
    X(int, healthvalue, 0)                          /* lives lost in this level */                                   \
    X(int, starmanage, 0)                           /* stars earned, 1-3 */                                          \
    X(int, open_check, 0)                           /* 1 while an exit pop-up is open */                             \
    X(engine::Settings*, HintUseeD, nullptr)        /* "HintScore" store; null until play sets it */                 \
    X(engine::Settings*, LockUseeD, nullptr)        /* "LevelnumberString" store; null until level select sets it */ \
    X(engine::Size, ResolutionSize, engine::Size{}) /* device drawing surface at launch */                           \
    X(float, Device_Resosultion_Height, 0.0f)       /* its height */

#define QUILMORE_DECLARE_GAME_STATE(type, name, start) extern type name;
QUILMORE_GAME_STATE(QUILMORE_DECLARE_GAME_STATE)
#undef QUILMORE_DECLARE_GAME_STATE

// Puts every variable back to its start value (a new run of the game, or a test).
void resetGameState();
