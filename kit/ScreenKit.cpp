/*
 * Connects a layer to touches and the back key, and builds the shared animations. Listeners are
 * tied to the layer they are registered on, and touch points are stored in that layer's
 * coordinates for the screen to test. Animations are either returned for the caller to run or
 * started directly on the node.
 */
#include "kit/ScreenKit.h"

#include <utility>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Runtime.h"

engine::Vec2 touchInNode(const engine::Node& node, const engine::Touch& touch) {
    return node.convertToNodeSpace(engine::Runtime::get().convertViewToGL(touch.getLocationInView()));
}

engine::TouchListener* listenForTouches(engine::Node* layer, bool swallow, engine::Vec2* point,
                                        std::function<bool(engine::Touch*)> began) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = std::move(began);
    // Both raw pointers are kept by the listener, so the layer and *point must live as long as it
    // can receive touches.
    const auto follow = [layer, point](engine::Touch* touch) { *point = touchInNode(*layer, *touch); };
    listener->onTouchMoved = follow;
    listener->onTouchEnded = follow;
    engine::Runtime::get().getInputDispatcher().addListenerWithSceneGraphPriority(listener, layer);
    return listener;
}

void listenForKeyReleases(engine::Node* layer, std::function<void(engine::KeyCode)> released) {
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyReleased = [released = std::move(released)](engine::KeyCode key) {
        // Other keys are dropped here, so the handler sees nothing but Back.
        if (key == engine::KeyCode::Back) {
            released(key);
        }
    };
    engine::Runtime::get().getInputDispatcher().addListenerWithSceneGraphPriority(listener, layer);
}

bool isHit(const engine::Node* node, const engine::Vec2& point) {
    return node && node->getBoundingBox().containsPoint(point);
}

std::string indexedName(const char* member, int index) {
    return std::string(member) + "[" + std::to_string(index) + "]";
}

engine::FiniteTimeAction* createPressEffect() {
    // It ends at 1.0 whatever the scale was before, so it suits nodes that rest at full size.
    return engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f)});
}

engine::RepeatForever* createPulse(float first, float second) {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, first), engine::ScaleTo::create(0.5f, second)}));
}

void runTitleWipeAndBreathing(engine::ProgressBar* title) {
    title->runAction(engine::Sequence::create({engine::Delay::create(0.5f), engine::ProgressTo::create(2.0f, 100.0f)}));
    // Runs beside the wipe, not after it: 2.5 s is the 0.5 s wait plus the 2.0 s wipe, so a change
    // to either time must be made here too.
    title->runAction(engine::Sequence::create({
        engine::Delay::create(2.5f),
        engine::Call::create([title] {
            // An endless action has no duration to fit in a sequence, so a call starts it
            // separately.
            title->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeTo::create(0.5f, 200), engine::FadeTo::create(0.5f, 255)})));
        }),
    }));
}

void runPanelPop(engine::Node* panel, float scale) {
    // ScaleTo starts from the current scale, so the panel must be at zero before the action runs.
    panel->setScale(0.0f);
    panel->runAction(engine::Parallel::create({
        engine::ScaleTo::create(0.5f, scale),
        engine::Call::create([] { engine::Audio::playEffect("pop_up_open.mp3"); }),
    }));
}
