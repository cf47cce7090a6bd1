// How each saved value joins another writer's when two tabs or two windows play on one store:
// progress and best stars never go down, and hints spent or won anywhere are counted once.
#pragma once

#include <string>

#include "engine/Settings.h"

// The rule of a saved key: the first entry of the table that names it (or, for an entry ending
// in '_', begins it); Latest for a key no entry names.
engine::SettingsMergeRule savedMergeRule(const std::string& key);

// Makes every save of the game's store merge by these rules.
void useSavedMergeRules();
