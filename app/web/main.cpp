// The game in a browser: the browser's services, the native start hook, then the same plain
// frame loop as on every platform, handed to the browser's display refresh.
#include <emscripten.h>

#include "app/AppNames.h"
#include "app/QuilmoreApp.h"
#include "app/web/PageDump.h"
#include "engine/platform/Bootstrap.h"
#include "engine/platform/Web.h"

int main() {
    static engine::WebPlatform platform("#game");
    engine::installPlatformServices(platform.services("/assets", kAppStorePrefix));
    quilmore_native_start(nullptr);
    platform.launch(*quilmoreApplication());
    engine::runFrameLoop([] { return platform.frame(); });
}
