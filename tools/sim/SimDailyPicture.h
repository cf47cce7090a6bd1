// --daily-picture: the picture of a date's puzzle, both copies as a level picture is stored.
#pragma once

#include <string>

#include "tools/sim/SimOptions.h"

// Writes the PNG of the options' date (today's when none) to path; "" or what went wrong.
std::string writeDailyPicture(const SimOptions& options, const std::string& path);
