// The pause panel, its resume and level-screen buttons, and the back key's exit pop-up.
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "kit/ScreenKit.h"
#include "level/LevelKit.h"
#include "level/LevelOverlays.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"

void SimpleLevel::handlePause() {
    if (isHit(Pause_Icon, touchlocation)) {
        engine::Audio::playEffect("general_click.mp3");
        // Only the pause that puts the panel up records what it stops; pausing again over the
        // panel must not make the resume forget it.
        if (!pauselayer->isVisible()) {
            pausedPlayOpen = levelscenevar == 0;
            pausedClockRunning = isScheduled(&SimpleLevel::CounterStart);
        }
        pauselayer->setVisible(true);
        engine::Runtime::get().pause();
        levelscenevar = 1;
        Retry_Button->rearm();
        unschedule(&SimpleLevel::CounterStart);
        engine::Audio::pauseEffect(clocksoundid);
    }
    if (!pauselayer->isVisible()) {
        return;
    }
    if (Retry_Button->answers(touchlocation)) {
        engine::Audio::playEffect("general_click.mp3");
        Retry_Button->use();
        engine::Runtime::get().resume();
        pauselayer->setVisible(false);
        // A decided level stays decided; an intro or a change of round opens play on its own.
        if (!levelDecided && pausedPlayOpen) {
            levelscenevar = 0;
        }
        if (!levelDecided && pausedClockRunning) {
            schedule(&SimpleLevel::CounterStart, 1.0f);
        }
    }
    if (isHit(pauseLevel_Screen_Button, touchlocation) && open_check == 0) {
        engine::Audio::stopEffect(clocksoundid);
        engine::Audio::playEffect("general_click.mp3");
        openExitPopUp();
    }
}

void SimpleLevel::onKeyReleased(engine::KeyCode) {
    if (open_check != 0) {
        return;
    }
    engine::Audio::stopEffect(clocksoundid);
    openExitPopUp();
}

void SimpleLevel::openExitPopUp() {
    engine::Audio::pauseAllEffects();
    engine::Audio::pauseBackgroundMusic();
    engine::Runtime::get().pause();
    const LevelOverlays& overlays = levelOverlays();
    // Over the pause panel, staying leaves the level paused until the panel's resume.
    if (engine::Layer* popUp = overlays.exitPopUp ? overlays.exitPopUp(pauselayer->isVisible()) : nullptr) {
        addChild(popUp, kPanelZOrder);
    }
}
