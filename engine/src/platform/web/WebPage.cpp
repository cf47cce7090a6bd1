// The page calls of the browser platform, implemented in web_page.js.
#include "platform/web/WebPage.h"

extern "C" {
int quilmore_page_is_arriving(const char* name);
void quilmore_page_show_waiting(int waiting);
void quilmore_page_keep_touches(const char* selector);
void quilmore_page_count_clicks();
int quilmore_page_mouse_clicks();
void quilmore_page_install_back();
void quilmore_page_frame_drawn();
void quilmore_page_game_ended();
int quilmore_page_ads_shown();
void quilmore_page_console(int priority, const char* text);
}

namespace engine::web {

bool isAssetArriving(const std::string& name) {
    return quilmore_page_is_arriving(name.c_str()) != 0;
}

void showWaiting(bool waiting) {
    quilmore_page_show_waiting(waiting ? 1 : 0);
}

void keepTouches(const char* canvasSelector) {
    quilmore_page_keep_touches(canvasSelector);
}

void countClicks() {
    quilmore_page_count_clicks();
}

int pressClicks() {
    return quilmore_page_mouse_clicks();
}

void installBackEntry() {
    quilmore_page_install_back();
}

void frameDrawn() {
    quilmore_page_frame_drawn();
}

void gameEnded() {
    quilmore_page_game_ended();
}

bool adsShown() {
    return quilmore_page_ads_shown() != 0;
}

void consoleLine(int priority, const char* text) {
    quilmore_page_console(priority, text);
}

}  // namespace engine::web
