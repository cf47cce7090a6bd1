// The pieces of a day's result that the day's screen and a won puzzle's panel share: its labels,
// the streak strip with the share button, and the share itself.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "kit/Placement.h"
#include "state/CalendarDate.h"

// A centred label in the game's font and the panels' ink.
engine::Label* addDailyLabel(engine::Node* parent, const std::string& text, const char* name, const engine::Vec2& at,
                             float scale);

struct DailyStrip {
    engine::Sprite* strip = nullptr;
    engine::Label* streakLabel = nullptr;
    engine::Label* bestLabel = nullptr;
    engine::Sprite* shareButton = nullptr;
};

// The saved record's streak and best on a strip centred at design (384, stripY), and the share
// button at design shareAt.
DailyStrip addDailyStrip(engine::Node* parent, const Placement& p, const CalendarDate& date, float stripY,
                         const engine::Vec2& shareAt);

// Shares the result of date, with a click.
void shareDailyResult(const CalendarDate& date, int stars, int seconds);
