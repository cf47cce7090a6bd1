// window.quilmore.dump() in the page: the simulator's dump event of what is on the screen now.
#pragma once

extern "C" {
// The dump as JSON text, owned by the game until the next call.
const char* quilmore_dump();
}
