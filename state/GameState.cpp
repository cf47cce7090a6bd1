/*
 * Expands the game-state table twice, into definitions and into assignments, so both use the same
 * start values.
 */
#include "state/GameState.h"

#define QUILMORE_DEFINE_GAME_STATE(type, name, start) type name = start;
QUILMORE_GAME_STATE(QUILMORE_DEFINE_GAME_STATE)
#undef QUILMORE_DEFINE_GAME_STATE

void resetGameState() {
#define QUILMORE_RESET_GAME_STATE(type, name, start) name = start;
    QUILMORE_GAME_STATE(QUILMORE_RESET_GAME_STATE)
#undef QUILMORE_RESET_GAME_STATE
}
