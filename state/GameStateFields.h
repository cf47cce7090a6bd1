// The game-state variables by their names, so the simulator can set them before a run and
// print them in a dump.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"

// int for the counters, float for Device_Resosultion_Height, bool for the two store
// references (set or not), Size for ResolutionSize.
using GameStateValue = std::variant<int, float, bool, engine::Size>;

// Every variable's name, in the order the game state declares them.
const std::vector<std::string>& gameStateNames();

// The variable's current value; nullopt for an unknown name.
std::optional<GameStateValue> readGameState(const std::string& name);

// Parses text as a value of the variable's kind: a decimal int, a finite float, "true"/"false"
// (for the store references) or "WxH" (ResolutionSize). On an unknown name or bad text it says
// why in error and returns nullopt.
std::optional<GameStateValue> parseGameState(const std::string& name, const std::string& text,
                                             std::string* error = nullptr);

// Parses as above and stores the value ("true" points the store reference at the game's store,
// "false" clears it). On failure it changes nothing and returns false.
bool writeGameState(const std::string& name, const std::string& text, std::string* error = nullptr);
