// The level table applied to the play layer: where the markers go and how the level starts.
#include "kit/Placement.h"
#include "level/DailyPuzzle.h"
#include "level/LevelKit.h"
#include "level/LevelLayout.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"

void SimpleLevel::placeMarkers() {
    const DailyPuzzle* daily = runningDailyPuzzle();
    const LevelLayout* layout = daily ? &daily->layout : levelLayoutFor(levelbgnumber);
    if (!layout) {
        return;
    }
    const Placement p = Placement::current();
    for (int i = 1; i <= kDifferences; ++i) {
        const DifferenceLayout& d = layout->differences[i - 1];
        Mark_Icon_Up[i]->setPosition(p.at(d.a.x, d.a.y, d.dx));
    }
    for (int i = 1; i <= kDifferences; ++i) {
        const DifferenceLayout& d = layout->differences[i - 1];
        Mark_Icon_Down[i]->setPosition(p.at(d.b.x, d.b.y, d.dx));
    }
}

void SimpleLevel::startMode() {
    // Today's puzzle plays plainly, whatever its scene's mode.
    if (runningDailyPuzzle()) {
        scheduleOnce(&SimpleLevel::modestart, 0.5f);
        return;
    }
    // Levels 1-3 and 9-11 start plainly before the mode table is asked.
    const int withoutBit8 = levelbgnumber & ~8;
    if (withoutBit8 >= 1 && withoutBit8 <= 3) {
        scheduleOnce(&SimpleLevel::modestart, 0.5f);
        return;
    }
    switch (levelModeFor(levelbgnumber)) {
        case LevelMode::Night:
            scheduleOnce(&SimpleLevel::modestart, 4.0f);
            callblackbg();
            break;
        case LevelMode::Computer:
            scheduleOnce(&SimpleLevel::modestart, 3.0f);
            scheduleOnce(&SimpleLevel::computercode, 10.0f);
            callcomputerblackbg();
            computermode = 1;
            break;
        case LevelMode::Rapid:
            rapidrushblackbg();
            rapidmode = 1;
            minutelabel->setString("00");
            secondlabel->setString("20");
            // The rating of a won rush comes from this level's rounds only.
            starmanage = 0;
            break;
        case LevelMode::Hard:
            scheduleOnce(&SimpleLevel::modestart, 4.0f);
            hardmodeblackbg();
            break;
        case LevelMode::Plain:
            scheduleOnce(&SimpleLevel::modestart, 0.5f);
            break;
        case LevelMode::None:
            break;
    }
}
