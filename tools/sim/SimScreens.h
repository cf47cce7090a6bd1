// The screens a simulator run can start on, by class name.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

// A new scene of that screen class, or nullptr for a class that is not a start screen.
engine::Scene* createStartScene(const std::string& className);
bool isStartScreen(const std::string& className);
const std::vector<std::string>& startScreenNames();
