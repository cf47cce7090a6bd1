// The page's dump: the same fields as the simulator's dump event, stamped with the game's time.
#include "app/web/PageDump.h"

#include <string>

#include <emscripten.h>

#include "engine/Runtime.h"
#include "inspect/SimDump.h"
#include "inspect/SimTrace.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* quilmore_dump() {
    static std::string text;
    nlohmann::ordered_json event = {{"t", roundForTrace(engine::Runtime::get().getTime())}, {"ev", "dump"}};
    nlohmann::ordered_json fields = dumpShownScene();
    for (auto& [key, value] : fields.items()) event[key] = std::move(value);
    text = event.dump();
    return text.c_str();
}
