// What a touch on the play layer means, and the find routine shared by the player and the opponent.
#include <optional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/LevelKit.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"

namespace {
// The marker's pulse after a find: down to its 01 picture and back, 0.1 s a frame.
engine::FrameAnimation* markerPulse(const char* prefix) {
    engine::Animation animation;
    for (int frame : {5, 4, 3, 2, 1, 2, 3, 4, 5}) {
        animation.frames.push_back(std::string(prefix) + "0" + std::to_string(frame) + ".png");
    }
    animation.delayPerFrame = 0.1f;
    return engine::FrameAnimation::create(animation);
}
}  // namespace

// A find acts when the touch begins; a miss waits for the touch's end, so a pinch or a drag
// that started on the picture costs nothing. A touch that begins while another finger in play
// is down is part of a gesture: it neither finds nor misses. (Its own pointer is heard after
// its touch, so every pointer down now is another one.)
bool SimpleLevel::onTouchBegan(engine::Touch* touch) {
    touchlocation = touchInNode(*this, *touch);
    touchGesture = isPointerInPlay(std::nullopt);
    pendingMiss = false;
    const std::optional<engine::Vec2> onPicture = zoom.toPicture(touchlocation);
    if (levelscenevar == 0 && !touchGesture && !(onPicture && findDifferenceAt(*onPicture))) {
        if (isHit(Hint_Bulb, touchlocation) && hintCurrentValue >= 1 && findobject <= 6 && hintactive == 0) {
            useHint();
        } else if (onPicture && isHit(levelbg, *onPicture) && healthmanage >= 1) {
            pendingMiss = true;
            misspoint = *onPicture;
        }
    }
    handlePause();
    return true;
}

// A hidden marker under the point finds its difference; the lower index wins where boxes overlap.
bool SimpleLevel::findDifferenceAt(const engine::Vec2& point) {
    for (int i = 1; i <= kDifferences; ++i) {
        for (engine::Sprite* marker : {Mark_Icon_Up[i], Mark_Icon_Down[i]}) {
            if (isHit(marker, point) && !marker->isVisible()) {
                randomtouchsound();
                Mark_Icon_Down[i]->setVisible(true);
                Mark_Icon_Up[i]->setVisible(true);
                ++findobject;
                foundindex = i;
                after_touch();
                return true;
            }
        }
    }
    return false;
}

void SimpleLevel::randomtouchsound() {
    static const char* const kSounds[] = {"ho_bonus2.mp3", "ho_bonus3.mp3", "ho_bonus4.mp3", "ho_bonus5.mp3",
                                          "ho_bonus6.mp3"};
    engine::Audio::playEffect(kSounds[engine::random32() % 5]);
}

void SimpleLevel::after_touch() {
    const int i = foundindex;
    const int n = findobject;
    if (i < 1 || i > kDifferences) {
        return;
    }
    // Finding the hinted difference ends the hint, whether or not its indication exists yet.
    if (hintshown[i] == 1) {
        endHint(i);
    }

    if (computermode == 1) {
        computerModeLevelcom();
    } else if (rapidmode == 1) {
        if (n <= 6) {
            // The find ends the round: play and hints stay closed until the next one starts.
            levelscenevar = 1;
            hintactive = 1;
            clockprogress->stopAllActions();
            Clock_Minutes_Hand->stopAllActions();
            ++rapidfound;
            if (rapidround >= 1 && rapidround <= kDifferences) {
                Icon_020[rapidround]->setVisible(false);
            }
            unschedule(&SimpleLevel::rapid_diffrentUIcall);
            unschedule(&SimpleLevel::rapidModeCounterStart);
            scheduleOnce(&SimpleLevel::diffrenttextCall, 2.0f);
        }
        if (n == kDifferences) {
            RapidModeLevelcom();
        }
    } else {
        levelcomplate();
    }

    engine::Audio::playEffect("coloring_selected.mp3");
    const Placement p = Placement::current();
    findparticleup = addParticles(this, "hiddenobjectfindgame.plist", Mark_Icon_Up[i]->getPosition(), p.s, 1.0f);
    findparticleup->setAutoRemoveOnFinish(true);
    drawOnPicture(findparticleup.get());
    findparticledown = addParticles(this, "hiddenobjectfindgame.plist", Mark_Icon_Down[i]->getPosition(), p.s, 1.0f);
    findparticledown->setAutoRemoveOnFinish(true);
    drawOnPicture(findparticledown.get());

    const char* frames = "Mark_Icon_";
    if (computerturn == 1) {
        frames = "Red_Mark_Icon_";
        Mark_Icon_Down[i]->setTexture("Red_Mark_Icon_05.png");
        Mark_Icon_Up[i]->setTexture("Red_Mark_Icon_05.png");
    }
    Mark_Icon_Down[i]->runAction(markerPulse(frames));
    Mark_Icon_Up[i]->runAction(markerPulse(frames));

    if (n >= 1 && n <= kDifferences) {
        // The star leaves the marker where it is shown and flies over the bars, unzoomed.
        starparticle = addParticles(this, "Move_Particle_star.plist", shownAt(Mark_Icon_Down[i]->getPosition()), p.s,
                                    engine::ParticleSystem::kDurationEndless);
        flyAndVanish(starparticle, Empty_Icon[n]->getPosition());
        Empty_Icon[n]->runAction(engine::Sequence::create({engine::Delay::create(1.0f), engine::Hide::create()}));
        if (computerturn == 1) {
            Right_Icon[n]->setTexture("Computer_Icon.png");
        }
        Right_Icon[n]->runAction(engine::Sequence::create({engine::Delay::create(1.0f), engine::Show::create()}));
        Mark[n]->runAction(engine::Sequence::create({engine::Delay::create(1.0f), engine::Show::create()}));
        runLater(this, 1.0f, [this] {
            Numeric_Sequence_0->setTexture(numberedFile("Numeric_Sequence_", findobject));
            engine::Audio::playEffect("magic_wand_success.mp3");
        });
    }
    computerturn = 0;

    if (computermode != 0) {
        if (n <= 6 && !levelDecided) {
            scheduleOnce(&SimpleLevel::computercode, 10.0f);
        } else {
            unschedule(&SimpleLevel::computercode);
        }
    }
}
