// The computer opponent: its opening panel, and its move whenever ten seconds pass without a find.
#include "app/Placement.h"
#include "engine/Actions.h"
#include "engine/ParticleSystem.h"
#include "level/ModeActions.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"

namespace {
constexpr float kRobotArrives = 3.0f;
constexpr int kBurstZOrder = 100;
}  // namespace

void SimpleLevel::callcomputerblackbg() {
    const Placement p = Placement::current();
    popIntroPanel(computerlayer, p.s);
    Robot_In_Panel->runAction(engine::Sequence::create({engine::Delay::create(kRobotArrives), engine::Show::create()}));
    // A short burst on the robot's icon as it takes its place in the bottom bar.
    runAction(engine::Sequence::create({
        engine::Delay::create(kRobotArrives),
        engine::Call::create([this, p] {
            engine::ParticleSystem* burst = engine::ParticleSystem::create("indication_particle.plist");
            burst->setName("indication_particle.plist");
            burst->setPosition(Robot_In_Panel->getPosition());
            burst->setScale(p.scale(0.4));
            burst->setDuration(1.0f);
            burst->setAutoRemoveOnFinish(true);
            addChild(burst, kBurstZOrder);
            indicationparticle = burst;
        }),
    }));
}

void SimpleLevel::computercode(float) {
    // Once the level is decided the opponent sits still under the result overlay.
    if (leveldecided) {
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
