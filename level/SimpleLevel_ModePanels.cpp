// The night opening, with the torch and the wandering lit hole, and the hard opening.
#include <vector>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "kit/Placement.h"
#include "level/LevelKit.h"
#include "level/LevelLayout.h"
#include "level/ModeActions.h"
#include "level/SimpleLevel.h"

namespace {
// The hole starts to wander when play starts.
constexpr float kTorchPathDelay = 4.0f;
// The torch slides this far, in window units, in and then out again.
constexpr float kTorchSlide = 1000.0f;
constexpr float kIntroGrow = 0.5f;
// Counted from the start of the opening, not from the end of the growth: the panel is full size
// from 0.5 s to 2.0 s and gone at 2.5 s.
constexpr float kIntroStay = 2.0f;
}  // namespace

// The action keeps only the pointer, so the name must outlive it; string literals do.
engine::FiniteTimeAction* playSoundAction(const char* file) {
    return engine::Call::create([file] { engine::Audio::playEffect(file); });
}

// Both actions start together on the same panel. They don't fight over its scale because the
// growth ends before the second one's delay runs out.
void popIntroPanel(engine::Layer* panel, float scale) {
    panel->runAction(engine::Parallel::create({
        engine::ScaleTo::create(kIntroGrow, scale),
        playSoundAction("pop_up_open.mp3"),
    }));
    panel->runAction(engine::Sequence::create({
        engine::Delay::create(kIntroStay),
        engine::Parallel::create({engine::ScaleTo::create(kIntroGrow, 0.0f), playSoundAction("close_popup.mp3")}),
    }));
}

// startMode() schedules modestart() 4 s ahead, so the panel's hiding and the path's initial delay
// must stay in step with that.
void SimpleLevel::callblackbg() {
    const Placement p = Placement::current();
    Night_Mode_Find_Background->setVisible(true);
    Night_Mode_Find_Backgroundfull->setVisible(true);
    Night_Mode_Panel->setVisible(true);

    std::vector<engine::FiniteTimeAction*> path{engine::Delay::create(kTorchPathDelay)};
    for (const TorchMove& move : kTorchPath) {
        path.push_back(engine::MoveTo::create(float(move.seconds), p.at(move.to.x, move.to.y)));
    }
    Night_Mode_Find_Background->runAction(engine::Sequence::create(path));

    // Read before any move runs, so both slides are measured from the resting place: from x = 1500
    // the torch goes to 500, then to 2500.
    const engine::Vec2 torch = Torch_Use->getPosition();
    Torch_Use->runAction(engine::Parallel::create({
        engine::MoveTo::create(1.0f, engine::Vec2(torch.x - kTorchSlide, torch.y)),
        playSoundAction("panel_come.mp3"),
    }));
    runLater(this, 1.0f, [] { engine::Audio::playEffect("light.mp3"); });
    // Lit from 1 s to 2 s, between the torch's arrival and its departure at 3 s.
    Light->runAction(engine::Sequence::create(
        {engine::Delay::create(1.0f), engine::Show::create(), engine::Delay::create(1.0f), engine::Hide::create()}));
    Night_Mode_Panel->runAction(engine::Sequence::create({engine::Delay::create(4.0f), engine::Hide::create()}));
    Night_Mode_Find_Backgroundfull->runAction(
        engine::Sequence::create({engine::Delay::create(1.0f), engine::Hide::create()}));
    Torch_Use->runAction(engine::Sequence::create({
        engine::Delay::create(3.0f),
        engine::Parallel::create({
            engine::MoveTo::create(1.0f, engine::Vec2(torch.x + kTorchSlide, torch.y)),
            playSoundAction("tool_back_to_place.mp3"),
        }),
    }));
}

void SimpleLevel::hardmodeblackbg() { popIntroPanel(hardlayer, Placement::current().s); }
