// The night opening, with the torch and the wandering lit hole, and the hard opening.
#include <vector>

#include "app/Placement.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "level/LevelKit.h"
#include "level/ModeActions.h"
#include "level/SimpleLevel.h"

namespace {
// Where the lit hole goes, one straight move after the other; 96 s in all.
struct TorchMove {
    double x;
    double y;
    float seconds;
};
constexpr TorchMove kTorchPath[] = {
    {700.79895, 577.802795, 7.0f},  {47.999367, 347.943756, 9.0f},  {766.798889, 338.929657, 7.0f},
    {766.798889, 596.732422, 7.0f}, {604.799011, 596.732422, 4.0f}, {604.799011, 340.732513, 7.0f},
    {441.599121, 340.732513, 4.0f}, {441.599121, 581.408447, 7.0f}, {249.599274, 581.408447, 4.0f},
    {249.599274, 349.746582, 7.0f}, {67.199364, 345.239532, 4.0f},  {67.199364, 596.732422, 7.0f},
    {760.79895, 497.577454, 4.0f},  {58.799358, 497.577454, 7.0f},  {63.599339, 353.352234, 4.0f},
    {723.598999, 353.352234, 7.0f},
};
// The hole starts to wander when play starts.
constexpr float kTorchPathDelay = 4.0f;
// The torch slides this far, in window units, in and then out again.
constexpr float kTorchSlide = 1000.0f;
constexpr float kIntroGrow = 0.5f;
constexpr float kIntroStay = 2.0f;
}  // namespace

engine::FiniteTimeAction* playSoundAction(const char* file) {
    return engine::Call::create([file] { engine::Audio::playEffect(file); });
}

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

void SimpleLevel::callblackbg() {
    const Placement p = Placement::current();
    Night_Mode_Find_Background->setVisible(true);
    Night_Mode_Find_Backgroundfull->setVisible(true);
    Night_Mode_Panel->setVisible(true);

    std::vector<engine::FiniteTimeAction*> path{engine::Delay::create(kTorchPathDelay)};
    for (const TorchMove& move : kTorchPath) {
        path.push_back(engine::MoveTo::create(move.seconds, p.at(move.x, move.y)));
    }
    Night_Mode_Find_Background->runAction(engine::Sequence::create(path));

    const engine::Vec2 torch = Torch_Use->getPosition();
    Torch_Use->runAction(engine::Parallel::create({
        engine::MoveTo::create(1.0f, engine::Vec2(torch.x - kTorchSlide, torch.y)),
        playSoundAction("panel_come.mp3"),
    }));
    runLater(this, 1.0f, [] { engine::Audio::playEffect("light.mp3"); });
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
