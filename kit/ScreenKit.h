// Pieces every screen and the play layer share: factories, touch and key listeners, button
// tests, and the title, button and panel animations.
#pragma once

#include <functional>
#include <new>
#include <string>

#include "engine/Actions.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "kit/OnceOnlyButton.h"

// A screen's static factory: init() on a fresh instance, autoreleased on success.
template <class Screen>
Screen* createScreenLayer() {
    Screen* layer = new (std::nothrow) Screen();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// A fresh scene whose only child is a new screen layer.
template <class Screen>
engine::Scene* createScreenScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("scene");
    if (Screen* layer = Screen::create()) {
        scene->addChild(layer);
    }
    return scene;
}

// The touch in node's own coordinates, through the view-to-GL conversion.
engine::Vec2 touchInNode(const engine::Node& node, const engine::Touch& touch);

// Registers a single-touch listener with scene-graph priority on layer; began always claims.
// Moving and ending the touch only keep *point at it, in layer's coordinates. Returns it.
engine::TouchListener* listenForTouches(engine::Node* layer, bool swallow, engine::Vec2* point,
                                        std::function<bool(engine::Touch*)> began);
// The back key's release, the only key the screens answer.
void listenForKeyReleases(engine::Node* layer, std::function<void(engine::KeyCode)> released);

// True when the point lies in node's bounding box.
bool isHit(const engine::Node* node, const engine::Vec2& point);

// The name of an array member's entry: "levelBoxes[17]".
std::string indexedName(const char* member, int index);

// A named sprite (or a button of a sprite class) added to parent at the given z-order, placed
// and scaled before it is added.
template <class SpriteClass = engine::Sprite>
SpriteClass* addSprite(engine::Node* parent, const std::string& file, const std::string& name,
                       const engine::Vec2& position, float scaleX, float scaleY, int z = 0) {
    SpriteClass* sprite = SpriteClass::create(file);
    sprite->setName(name);
    sprite->setPosition(position);
    sprite->setScale(scaleX, scaleY);
    parent->addChild(sprite, z);
    return sprite;
}

// The more-games press: down to 0.9 and back to 1.0, 0.1 s each (absolute scales).
engine::FiniteTimeAction* createPressEffect();
// Scales to first, then to second, 0.5 s each, for ever.
engine::RepeatForever* createPulse(float first, float second);
// A title bar wiping in from its left edge (0.5 s wait, 2.0 s wipe), then breathing between
// opacity 200 and 255 for ever.
void runTitleWipeAndBreathing(engine::ProgressBar* title);

// A result panel popping out of the window's centre: from scale 0 to scale in 0.5 s, with
// "pop_up_open.mp3" as it starts.
void runPanelPop(engine::Node* panel, float scale);
