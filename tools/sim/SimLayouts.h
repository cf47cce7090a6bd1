// The level layout table as the simulator prints it with --layouts.
#pragma once

#include <nlohmann/json.hpp>

// {"levels": [{"level", "mode", "differences": [{"a", "b", "dx"}, ...]}, ...]}
nlohmann::ordered_json layoutsJson();
