#include "screens/Exit_PopUp_Ad_View.h"

#include "engine/Audio.h"
#include "engine/Runtime.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "screens/ChapterScene.h"
#include "state/GameState.h"

namespace {
// The pop-up sits this many window points lower than its design places, whatever the window.
constexpr double kDrop = -90.0;
// Where No sends the pop-up's parts: far outside any window.
const engine::Vec2 kParked(10000.0f, 10000.0f);

bool isPress(engine::Button::TouchEventType type) { return type == engine::Button::TouchEventType::Began; }
}  // namespace

engine::Scene* Exit_PopUp_Ad_View::createScene() { return createScreenScene<Exit_PopUp_Ad_View>(); }

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() { return createScreenLayer<Exit_PopUp_Ad_View>(); }

bool Exit_PopUp_Ad_View::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("Exit_PopUp_Ad_View");

    // Its own factors, straight from the window and blind to orientation.
    windowSize = engine::Runtime::get().getWinSize();
    popupScale = engine::Vec2(windowSize.width / 768.0f, windowSize.height * (1.0f / 1024.0f));
    Placement k;
    k.sx = popupScale.x;
    k.sy = popupScale.y;

    open_check = 1;
    Kelvaro::hideBannerAds();
    Kelvaro::showRectangleBanner(Kelvaro::Center);

    auto addButton = [this](const char* file, const char* name, const engine::Vec2& position) {
        engine::Button* button = engine::Button::create(file, file);
        button->setName(name);
        button->setPosition(position);
        addChild(button);
        return button;
    };
    backdropButton = addButton("Transparent_Bg.png", "backdropButton",
                               engine::Vec2(windowSize.width / 2.0f, windowSize.height / 2.0f));
    popupPanel = addSprite(this, "Exit_Pop_Up.png", "popupPanel", k.at(382.999146, 323.000122, 0.0, kDrop), k.sx,
                           k.sy);
    yesButton = addButton("Yes_Button.png", "yesButton", k.at(131.999313, 170.000183, 0.0, kDrop));
    noButton = addButton("No_Button.png", "noButton", k.at(635.999023, 170.000183, 0.0, kDrop));
    moreGamesButton = addButton("More_Games_Button.png", "moreGamesButton", k.at(386.999176, 170.000183, 0.0, kDrop));

    using Type = engine::Button::TouchEventType;
    backdropButton->addTouchEventListener([this](engine::Button* b, Type t) { touchEvent(b, t); });
    yesButton->addTouchEventListener([this](engine::Button* b, Type t) { Yes_touchEvent(b, t); });
    noButton->addTouchEventListener([this](engine::Button* b, Type t) { No_touchEvent(b, t); });
    moreGamesButton->addTouchEventListener([this](engine::Button* b, Type t) { More_touchEvent(b, t); });

    listenForTouches(this, false, &touchPoint, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    return true;
}

// Only a scene change can take an open pop-up away; the run's pause ends with the scene, and
// the flag and the sounds paused for the question must not outlive it either.
void Exit_PopUp_Ad_View::onExit() {
    engine::Layer::onExit();
    if (answered) {
        return;
    }
    answered = true;
    open_check = 0;
    engine::Audio::resumeAllEffects();
    engine::Audio::resumeBackgroundMusic();
}

bool Exit_PopUp_Ad_View::onTouchBegan(engine::Touch* touch) {
    touchPoint = touchInNode(*this, *touch);
    return true;
}

// The backdrop only keeps touches away from the level beneath.
void Exit_PopUp_Ad_View::touchEvent(engine::Button*, engine::Button::TouchEventType) {}

void Exit_PopUp_Ad_View::Yes_touchEvent(engine::Button*, engine::Button::TouchEventType type) {
    if (!isPress(type)) {
        return;
    }
    answered = true;
    open_check = 0;
    engine::Audio::stopAllEffects();
    engine::Runtime::get().resume();
    Kelvaro::showBannerAdsTop();
    Kelvaro::hideRectangleBanner();
    engine::Audio::resumeAllEffects();
    engine::Audio::resumeBackgroundMusic();
    engine::Runtime::get().replaceScene(ChapterScene::createScene());
}

void Exit_PopUp_Ad_View::No_touchEvent(engine::Button*, engine::Button::TouchEventType type) {
    if (!isPress(type)) {
        return;
    }
    answered = true;
    open_check = 0;
    engine::Audio::resumeAllEffects();
    engine::Audio::resumeBackgroundMusic();
    // Over the pause panel the level stays frozen until the panel's resume is touched.
    if (!keepPausedOnNo) {
        engine::Runtime::get().resume();
    }
    Kelvaro::hideRectangleBanner();
    Kelvaro::showBannerAdsTop();
    engine::Node* parts[] = {backdropButton, yesButton, noButton, moreGamesButton, popupPanel};
    for (engine::Node* part : parts) {
        part->setPosition(kParked);
    }
}

void Exit_PopUp_Ad_View::More_touchEvent(engine::Button*, engine::Button::TouchEventType type) {
    if (isPress(type)) {
        Kelvaro::showMoreApps();
    }
}
