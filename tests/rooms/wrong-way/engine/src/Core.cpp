// The engine reaching into the game; its own module paths are its own.
#include "base/Assert.h"
#include "state/GameState.h"
