// Sharing a result: each platform says what sharing is (the clipboard on the desktop, the
// share sheet or the clipboard on the page, an event in the simulator's trace).
#pragma once

#include <functional>
#include <string>

// Replaces how text is shared; an empty function puts back the default, a log line.
void setShareHandler(std::function<void(const std::string& text)> handler);
// Shares one line of text.
void shareText(const std::string& text);
