// The local date, as the device's clock gives it: today's puzzle and its streak go by it. A
// program may fix it (the simulator's --date), so a run is the same on every day.
#pragma once

#include <optional>

#include "state/CalendarDate.h"

// The fixed date when one is set, else the clock's local date (2000-01-01 when the clock gives
// no real date).
CalendarDate todaysDate();
// Fixes the date; nullopt goes back to the clock.
void fixTodaysDate(std::optional<CalendarDate> date);
