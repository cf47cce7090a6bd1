// The page calls of the browser platform, implemented in web_page.js.
#include "platform/web/WebPage.h"

extern "C" {
// C linkage keeps these names unmangled so the page's script can supply them; flags cross as int,
// and strings as pointers to text the caller still owns.
int engine_page_is_arriving(const char* name);
void engine_page_show_waiting(int waiting);
void engine_page_keep_touches(const char* selector);
void engine_page_install_back();
void engine_page_frame_drawn();
void engine_page_cannot_draw();
void engine_page_game_ended();
int engine_page_ads_shown();
void engine_page_console(int priority, const char* text);
}

namespace engine::web {

bool isAssetArriving(const std::string& name) {
    // Any non-zero answer counts as arriving.
    return engine_page_is_arriving(name.c_str()) != 0;
}

void showWaiting(bool waiting) {
    engine_page_show_waiting(waiting ? 1 : 0);
}

void keepTouches(const char* canvasSelector) {
    engine_page_keep_touches(canvasSelector);
}

void installBackEntry() {
    engine_page_install_back();
}

void frameDrawn() {
    // Nothing here guards against repeats: Canvas::presented calls it once, behind its drawnOnce_
    // flag.
    engine_page_frame_drawn();
}

void cannotDraw() {
    engine_page_cannot_draw();
}

void gameEnded() {
    engine_page_game_ended();
}

bool adsShown() {
    return engine_page_ads_shown() != 0;
}

void consoleLine(int priority, const char* text) {
    // The number passes unchanged; the platform's log service has already lowered "Settings"
    // errors to warnings.
    engine_page_console(priority, text);
}

}  // namespace engine::web
