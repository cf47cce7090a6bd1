// The computer opponent: its opening panel, and its move whenever ten seconds pass without a find.
#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "kit/Placement.h"
#include "level/LevelKit.h"
#include "level/ModeActions.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"

namespace {
constexpr float kRobotArrives = 3.0f;
}  // namespace

void SimpleLevel::callcomputerblackbg() {
    const Placement p = Placement::current();
    popIntroPanel(computerlayer, p.s);
    // The robot takes its place in the bottom bar with a short burst.
    Robot_In_Panel->runAction(engine::Sequence::create({engine::Delay::create(kRobotArrives), engine::Show::create()}));
    runLater(this, kRobotArrives, [this, p] {
        engine::ParticleSystem* burst = addParticles(this, "indication_particle.plist", Robot_In_Panel->getPosition(),
                                                     p.scale(0.4), 1.0f);
        burst->setAutoRemoveOnFinish(true);
        indicationparticle = burst;
    });
}

void SimpleLevel::computercode(float) {
    // Once the level is decided the opponent sits still under the result overlay.
    if (levelDecided) {
        return;
    }
    const int i = nextUnfoundFromTop();
    foundindex = i;
    randomtouchsound();
    Mark_Icon_Down[i]->setVisible(true);
    Mark_Icon_Up[i]->setVisible(true);
    ++findobject;
    computerturn = 1;
    ++computerfound;
    after_touch();
}
