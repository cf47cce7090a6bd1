// Deciding a level once, and laying the result overlay over it after a short delay.
#include "engine/Audio.h"
#include "level/DailyPuzzle.h"
#include "level/LevelKit.h"
#include "level/LevelOverlays.h"
#include "level/SimpleLevel.h"
#include "level/StarRating.h"
#include "state/DailyProgress.h"
#include "state/GameState.h"
#include "state/SavedProgress.h"

void SimpleLevel::levelcomplate() {
    if (findobject == totolobect) {
        decide(1, 1.0f);
    }
}

void SimpleLevel::levelfailed() {
    if (healthmanage == 0) {
        decide(2, 1.0f);
    }
}

void SimpleLevel::computerModeLevelcom() {
    if (findobject == totolobect) {
        decide(computerfound <= 3 ? 1 : 2, 1.0f);
    }
}

void SimpleLevel::RapidModeLevelcom() {
    if (findobject != totolobect || levelscenevar != 0 || levelDecided) {
        return;
    }
    const int kind = rapidmissed <= 3 ? 1 : 2;
    // A rush won without a rating from its rounds (three lost before the last) is rated by
    // the rounds it won, never by what an earlier level left.
    if (kind == 1 && starmanage == 0) {
        starmanage = starsForRoundsWon(totolobect - rapidmissed, starmanage);
    }
    decide(kind, 2.0f);
}

void SimpleLevel::decide(int kind, float delay) {
    if (levelscenevar != 0 || levelDecided) {
        return;
    }
    levelscenevar = 1;
    levelDecided = true;
    engine::Audio::stopEffect(clocksoundid);
    unschedule(&SimpleLevel::CounterStart);
    stopRounds();
    cancelOpponent();
    runLater(this, delay, [this, kind] { callLevel(kind); });
}

void SimpleLevel::cancelOpponent() { unschedule(&SimpleLevel::computercode); }

// Every step of the rush that could start another round, and so reopen play.
void SimpleLevel::stopRounds() {
    unschedule(&SimpleLevel::rapid_diffrentUIcall);
    unschedule(&SimpleLevel::rapidModeCounterStart);
    unschedule(&SimpleLevel::diffrenttextCall);
    unschedule(&SimpleLevel::rapidtimemanage);
    unschedule(&SimpleLevel::rapidmodestart);
}

void SimpleLevel::callLevel(int kind) {
    const LevelOverlays& overlays = levelOverlays();
    engine::Layer* overlay = nullptr;
    if (DailyPuzzle* daily = runningDailyPuzzle()) {
        daily->seconds = kDailySecondsLimit - (minute * 60 + second);
    }
    if (kind == 1) {
        engine::Audio::stopEffect(clocksoundid);
        engine::Audio::stopAllEffects();
        // Saved as its overlay goes up, before anything of it is drawn; the badge beneath shows
        // the stock with the win's hints. The day's record is saved first, as its overlay shows
        // the streak the win makes.
        const DailyPuzzle* daily = runningDailyPuzzle();
        if (daily) saveDailyPuzzleWin(daily->date, starmanage, daily->seconds);
        overlay = overlays.complete ? overlays.complete() : nullptr;
        if (!daily) saveWin();
        showHintCount();
    } else if (kind == 2) {
        engine::Audio::stopEffect(clocksoundid);
        engine::Audio::stopAllEffects();
        overlay = overlays.failed ? overlays.failed() : nullptr;
    }
    if (overlay) {
        // The result shows the decided level whole.
        zoom.reset();
        showZoom();
        addChild(overlay, kOverlayZOrder);
    }
}
