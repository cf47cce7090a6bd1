// The quilmore program's command line: the simulator's options and the window's own.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/sim/SimOptions.h"

struct DesktopOptions {
    SimOptions game;         // assets (the installed or built ones unless given), frame, settings, seed, start, sets
    std::string script;      // played in real time; "" for none
    std::string screenshot;  // "" for none
    double at = -1.0;        // game seconds of the screenshot; below 0: when the script ends
    long long quitAfterFrames = 0;  // end right after this many frames are shown; 0: play on
    bool ads = false;        // show the house ads
    bool help = false;
    bool version = false;
    // For measuring (not on the command line): one step per refresh, every frame drawn, no
    // wait for the display.
    bool lockstep = false;
};

extern const char* const kDesktopUsage;
extern const char* const kDesktopVersion;  // "quilmore X.Y.Z" and a line break

// Fills options from args (as after the program name); "" or what is wrong.
std::string parseDesktopArguments(const std::vector<std::string>& args, DesktopOptions& options);
