// What the browser platform asks of the page around the canvas (web_page.js).
#pragma once

#include <string>

namespace engine::web {

// True while the page is still fetching this asset (it will arrive later).
bool isAssetArriving(const std::string& name);
// The page's own progress over the game while a scene waits for its pictures.
void showWaiting(bool waiting);
// Touches on the canvas do nothing in the browser beyond reaching the game.
void keepTouches(const char* canvasSelector);
// A history entry of the page's own, so the browser's back is the game's back key.
void installBackEntry();
// The first frame is on the screen.
void frameDrawn();
// The browser cannot draw the game: the page says so and what to try.
void cannotDraw();
// One log line in the browser's console, at the engine's priority (0 debug .. 3 error).
void consoleLine(int priority, const char* text);
// True when the page's address asks for the house ads (?ads=1).
bool adsShown();
// The game asked to end: the page says goodbye.
void gameEnded();

}  // namespace engine::web
