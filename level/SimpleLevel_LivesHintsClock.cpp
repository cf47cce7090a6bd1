// Wrong touches and the hearts, the hint bulb, and the 1:30 level clock.
#include <algorithm>
#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Settings.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/LevelKit.h"
#include "level/SimpleLevel.h"
#include "level/StarRating.h"
#include "state/GameState.h"
#include "state/SavedProgress.h"

namespace {
// The store for "HintScore", also when no screen has set it yet.

// A heart half falls away: after a second it turns and slides out, then drops 200 units.
engine::FiniteTimeAction* heartHalfFalls(const engine::Vec2& from, float angle, float sideways) {
    return engine::Sequence::create({
        engine::Delay::create(1.0f),
        engine::Parallel::create({engine::RotateTo::create(0.5f, angle),
                                  engine::MoveTo::create(0.5f, engine::Vec2(from.x + sideways, from.y))}),
        engine::MoveTo::create(0.5f, engine::Vec2(from.x, from.y - 200)),
    });
}
}  // namespace

// The cross lands on the picture point; the red trail leaves from where it is shown.
void SimpleLevel::wrongTouch(const engine::Vec2& picturePoint) {
    engine::Audio::playEffect("no.mp3");
    --healthmanage;
    ++healthvalue;
    const int h = healthvalue;
    if (h >= 1 && h <= kHearts) {
        missparticle = addParticles(this, "Move_Particlered.plist", shownAt(picturePoint), Placement::current().s,
                                    engine::ParticleSystem::kDurationEndless);
        flyAndVanish(missparticle, Life_Heart_Back_Part[h]->getPosition());
        Life_Heart_Front_Part[h]->runAction(
            engine::Sequence::create({engine::Delay::create(1.0f), engine::Hide::create()}));
        Life_Heart_Left_Part[h]->runAction(heartHalfFalls(Life_Heart_Left_Part[h]->getPosition(), -90.0f, -40.0f));
        Life_Heart_Right_Part[h]->runAction(heartHalfFalls(Life_Heart_Right_Part[h]->getPosition(), 90.0f, 40.0f));
    }
    runLater(this, 1.2f, [] { engine::Audio::playEffect("level-fail.mp3"); });

    Cancel_Button->setPosition(picturePoint);
    Cancel_Button->setVisible(true);
    Cancel_Button->runAction(
        engine::Sequence::create({engine::RotateTo::create(0.1f, -20.0f), engine::RotateTo::create(0.1f, 20.0f),
                                  engine::RotateTo::create(0.1f, -20.0f), engine::RotateTo::create(0.1f, 20.0f)}));
    Cancel_Button->runAction(engine::Sequence::create({engine::Delay::create(0.5f), engine::Hide::create()}));
    levelfailed();
}

void SimpleLevel::useHint() {
    engine::Audio::playEffect("ui_button.mp3");
    // A hint left in force from an earlier rush round gives way to the new one.
    for (int i = 1; i <= kDifferences; ++i) {
        if (hintshown[i] == 1) {
            endHint(i);
        }
    }
    hintactive = 1;
    --hintCurrentValue;
    progressStore(HintUseeD)->setIntegerForKey("HintScore", hintCurrentValue);
    runAction(engine::Call::create([this] {
        showHintCount();
        engine::Audio::playEffect("ho_clue.mp3");
    }));

    hinttarget = chooseHintTarget();
    const int target = hinttarget;
    const Placement p = Placement::current();
    // The zoomed picture pans (zooming out if it must) so the hinted difference shows.
    if (canZoom()) {
        zoom.bringIntoView(Mark_Icon_Up[target]->getBoundingBox());
        showZoom();
    }
    hintparticle = addParticles(this, "doneParticles.plist", Hint_Bulb->getPosition(), p.s,
                                engine::ParticleSystem::kDurationEndless);
    flyAndVanish(hintparticle, shownAt(Mark_Icon_Up[target]->getPosition()));

    const int sequence = ++hintSequence;
    runLater(this, 1.0f, [this, target, sequence, p] {
        if (hintSequence != sequence) {
            return;
        }
        hintIndication = addParticles(this, "indication_particle.plist", Mark_Icon_Up[target]->getPosition(),
                                      0.8f * p.s, engine::ParticleSystem::kDurationEndless);
        drawOnPicture(hintIndication.get());
        indicationparticle = hintIndication.get();
    });
    hintshown[target] = 1;
}

void SimpleLevel::endHint(int difference) {
    ++hintSequence;
    hintshown[difference] = 0;
    hintactive = 0;
    // What the indication member holds goes dark with the hint: in a hint's first second on a
    // computer level, before the hint's own indication exists, that is the robot's burst.
    if (indicationparticle) {
        indicationparticle->setVisible(false);
    }
    if (hintIndication) {
        hintIndication->setVisible(false);
        hintIndication->removeFromParent();
        if (indicationparticle.get() == hintIndication.get()) {
            indicationparticle.reset();
        }
        hintIndication.reset();
    }
}

int SimpleLevel::nextUnfoundFromTop() const {
    for (int i = kDifferences; i >= 3; --i) {
        if (!Mark_Icon_Down[i]->isVisible()) {
            return i;
        }
    }
    return Mark_Icon_Down[1]->isVisible() ? 2 : 1;
}

int SimpleLevel::chooseHintTarget() const {
    if (levelbgnumber != 12 && levelbgnumber != 32) {
        return nextUnfoundFromTop();
    }
    // The difference after the ones found; when the player found them out of order (level 12
    // opens three at once), the first one still hidden and on the picture instead.
    const auto inPlayAndHidden = [this](int i) {
        return i >= 1 && i <= kDifferences && !Mark_Icon_Down[i]->isVisible() &&
               isHit(levelbg, Mark_Icon_Down[i]->getPosition());
    };
    const int next = findobject - rapidmissed + 1;
    if (inPlayAndHidden(next)) {
        return next;
    }
    for (int i = 1; i <= kDifferences; ++i) {
        if (inPlayAndHidden(i)) {
            return i;
        }
    }
    return std::clamp(next, 1, kDifferences);
}

void SimpleLevel::showHintCount() { Hint_Numeric->setTexture(numberedFile("Hint_Numeric_0", hintCurrentValue)); }

void SimpleLevel::modestart(float) {
    clocksoundid = engine::Audio::playEffect("NFF-clock-tick.mp3", true);
    engine::Audio::pauseEffect(clocksoundid);
    clockprogress->runAction(engine::ProgressTo::create(90.0f, 100.0f));
    Clock_Minutes_Hand->runAction(engine::RotateTo::create(90.0f, 690.0f));
    schedule(&SimpleLevel::CounterStart, 1.0f);
    levelscenevar = 0;
    hintactive = 0;
}

void SimpleLevel::CounterStart(float) {
    --second;
    if (second < 0) {
        --minute;
        second = 59;
        minutelabel->setString(std::to_string(minute));
        if (minute == -1) {
            timeOut();
            return;
        }
    }
    starmanage = starsForTimeLeft(minute, second, starmanage);
    if (minute == 0 && second == 10) {
        scheduleOnce(&SimpleLevel::clocksound_methode, 0.1f);
    }
    secondlabel->setString(twoDigits(second));
}

void SimpleLevel::clocksound_methode(float) {
    if (levelDecided) {
        return;
    }
    engine::Audio::resumeEffect(clocksoundid);
    scheduleOnce(&SimpleLevel::stop_clocksound, 15.0f);
}

void SimpleLevel::stop_clocksound(float) { engine::Audio::pauseEffect(clocksoundid); }

void SimpleLevel::timeOut() {
    unschedule(&SimpleLevel::CounterStart);
    if (levelDecided) {
        return;
    }
    levelscenevar = 1;
    levelDecided = true;
    engine::Audio::stopEffect(clocksoundid);
    minutelabel->setString("0");
    secondlabel->setString("00");
    cancelOpponent();
    runLater(this, 2.0f, [this] { callLevel(2); });
}
