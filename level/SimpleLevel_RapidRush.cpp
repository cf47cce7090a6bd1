// Rapid rush: seven rounds of 20 seconds, one difference each, the late differences coming
// into the picture one round after another, and the rating by rounds won.
#include <string>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "kit/Placement.h"
#include "level/LevelKit.h"
#include "level/LevelLayout.h"
#include "level/ModeActions.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"

namespace {
constexpr int kRoundSeconds = 20;
constexpr float kFirstRoundDelay = 3.0f;
constexpr float kNextRoundDelay = 1.5f;
constexpr float kBannerTravel = 1000.0f;
constexpr int kRatingUnchanged = 0;

// What a change of round brings into the picture, by level and rounds won so far.
struct RapidReveal {
    int level;
    int roundsWon;
    int difference;
    engine::Sprite* SimpleLevel::*object;
    int rating;  // the star rating set at this change, or kRatingUnchanged
};
constexpr RapidReveal kReveals[] = {
    {12, 3, 4, &SimpleLevel::Level_Object_04, kRatingUnchanged},
    {12, 4, 5, &SimpleLevel::Level_Object_05, 1},
    {12, 5, 6, &SimpleLevel::Level_Object_06, 2},
    {12, 6, 7, &SimpleLevel::Level_Object_07, 3},
    {32, 1, 2, &SimpleLevel::Level32_Object_06, kRatingUnchanged},
    {32, 2, 3, &SimpleLevel::Level32_Object_03, kRatingUnchanged},
    {32, 3, 4, &SimpleLevel::Level32_Object_05, kRatingUnchanged},
    {32, 4, 5, &SimpleLevel::Level32_Object_01, 1},
    {32, 5, 6, &SimpleLevel::Level32_Object_04, 2},
    {32, 6, 7, &SimpleLevel::Level32_Object_07, 3},
};

// The countdown pictures "020.png" down to "01.png", one a second.
engine::Animation countdownAnimation() {
    engine::Animation animation;
    animation.delayPerFrame = 1.0f;
    for (int left = kRoundSeconds; left >= 1; --left) {
        animation.frames.push_back(numberedFile("0", left));
    }
    return animation;
}
}  // namespace

void SimpleLevel::rapidrushblackbg() {
    const Placement p = Placement::current();
    popIntroPanel(rapidlayer, p.s);

    const engine::Vec2 watch = Big_Watch->getPosition();
    auto wobble = [&watch](float seconds, float degrees) {
        return engine::Parallel::create(
            {engine::RotateTo::create(seconds, degrees), engine::JumpTo::create(0.5f, watch, 10.0f, 1)});
    };
    Big_Watch->runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), wobble(0.5f, 20.0f), wobble(0.5f, -20.0f), wobble(0.25f, 0.0f)}));

    rapidround = 1;
    scheduleOnce(&SimpleLevel::rapidtimemanage, kFirstRoundDelay);
    scheduleOnce(&SimpleLevel::rapidmodestart, kFirstRoundDelay);
}

void SimpleLevel::rapidmodestart(float) {
    clockprogress->runAction(engine::ProgressTo::create(float(kRoundSeconds), 100.0f));
    Clock_Minutes_Hand->runAction(engine::RotateTo::create(float(kRoundSeconds), 690.0f));
    schedule(&SimpleLevel::rapidModeCounterStart, 1.0f);
    levelscenevar = 0;
    hintactive = 0;
}

void SimpleLevel::rapidtimemanage(float) {
    Icon_020[rapidround]->setVisible(true);
    Icon_020[rapidround]->runAction(engine::FrameAnimation::create(countdownAnimation()));
    scheduleOnce(&SimpleLevel::rapid_diffrentUIcall, float(kRoundSeconds));
}

void SimpleLevel::rapid_diffrentUIcall(float) {
    Icon_020[rapidround]->setVisible(false);
    rapidrushclose[rapidround]->setVisible(true);
}

void SimpleLevel::rapidModeCounterStart(float) {
    if (rapidsecond >= 1) {
        --rapidsecond;
        secondlabel->setString(twoDigits(rapidsecond));
        if (rapidsecond > 0) {
            return;
        }
    }
    // The round ran out.
    ++findobject;
    ++rapidmissed;
    runLater(this, 1.0f, [this] {
        Numeric_Sequence_0->setTexture(numberedFile("Numeric_Sequence_", findobject));
        engine::Audio::playEffect("ho_clue.mp3");
    });
    if (findobject < totolobect) {
        // Play and hints stay closed until the next round starts.
        levelscenevar = 1;
        hintactive = 1;
        rapidsecond = kRoundSeconds;
        unschedule(&SimpleLevel::rapidModeCounterStart);
        scheduleOnce(&SimpleLevel::diffrenttextCall, 0.5f);
        return;
    }
    RapidModeLevelcom();
}

void SimpleLevel::diffrenttextCall(float) {
    const Placement p = Placement::current();
    clockprogress->setPercentage(0.0f);
    Clock_Minutes_Hand->setRotation(-40.0f);

    // The next difference comes into the picture: its object shows and its markers move from
    // off the screen to their places.
    for (const RapidReveal& reveal : kReveals) {
        if (reveal.level != levelbgnumber || reveal.roundsWon != rapidfound) {
            continue;
        }
        (this->*reveal.object)->setVisible(true);
        const DifferenceLayout& d = levelLayoutFor(reveal.level)->differences[reveal.difference - 1];
        Mark_Icon_Up[reveal.difference]->setPosition(p.at(d.a.x, d.a.y));
        Mark_Icon_Down[reveal.difference]->setPosition(p.at(d.b.x, d.b.y));
        if (reveal.rating != kRatingUnchanged) {
            starmanage = reveal.rating;
        }
    }

    Difference->setPosition(p.at(394, 590, 0.0, kBannerTravel));
    Difference_Round_02->setPosition(p.at(385, 450, 0.0, -kBannerTravel));
    levelscenevar = 1;
    hintactive = 1;
    rapidsecond = kRoundSeconds;
    ++rapidround;
    Difference_Round_02->setTexture(numberedFile("Difference_Round_0", rapidround));
    minutelabel->setString("00");
    secondlabel->setString(twoDigits(kRoundSeconds));

    Text_Transparent_Bg->setVisible(true);
    Text_Transparent_Bg->runAction(engine::Sequence::create({engine::Delay::create(1.0f), engine::Hide::create()}));
    // The title drops in from above and the round number rises from below; both rest, then
    // leave the way they came.
    const engine::Vec2 title = Difference->getPosition();
    Difference->runAction(engine::Sequence::create({
        engine::Parallel::create({engine::MoveTo::create(0.5f, engine::Vec2(title.x, title.y - kBannerTravel)),
                                  playSoundAction("panel_come.mp3")}),
        engine::Delay::create(0.5f),
        engine::MoveTo::create(0.5f, engine::Vec2(title.x, title.y + kBannerTravel)),
    }));
    const engine::Vec2 round = Difference_Round_02->getPosition();
    Difference_Round_02->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.5f, engine::Vec2(round.x, round.y + kBannerTravel)),
        engine::Delay::create(0.5f),
        engine::MoveTo::create(0.5f, engine::Vec2(round.x, round.y - kBannerTravel)),
    }));

    scheduleOnce(&SimpleLevel::rapidtimemanage, kNextRoundDelay);
    scheduleOnce(&SimpleLevel::rapidmodestart, kNextRoundDelay);
}
