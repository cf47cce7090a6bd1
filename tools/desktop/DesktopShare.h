// Sharing on the desktop: the line goes to the system clipboard.
#pragma once

#include <string>

// Puts text on the clipboard; says so on standard error when the clipboard refuses it.
void copyToClipboard(const std::string& text);
