// The screens a simulator run can start on, by class name, and how a run launches the game on
// one of them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Node.h"

// A new scene of that screen class, or nullptr for a class that is not a start screen.
engine::Scene* createStartScene(const std::string& className);
bool isStartScreen(const std::string& className);
const std::vector<std::string>& startScreenNames();

// Starts the game as a device does (the native start hook, then the platform's launch), with
// the game-state sets applied before start-up and again just before the first screen is
// built, so they win over what launching writes. startClass "" starts on the splash.
void launchGame(const std::string& startClass, const std::vector<std::pair<std::string, std::string>>& sets,
                const std::function<void(engine::Application& app)>& launch);
