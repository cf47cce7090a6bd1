// Small pieces the play layer's files share: counts, z-orders and the node helpers.
#pragma once

#include <functional>
#include <string>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"

constexpr int kDifferences = 7;
constexpr int kHearts = 3;
constexpr int kEffectZOrder = 100;
constexpr int kOverlayZOrder = 100;
constexpr int kPanelZOrder = 500;

// "<prefix><value><suffix>": the picture of a number, e.g. "Numeric_Sequence_3.png".
inline std::string numberedFile(const char* prefix, int value, const char* suffix = ".png") {
    return prefix + std::to_string(value) + suffix;
}

// A clock's seconds as the labels show them: "0%d" up to 9, "%d" from 10.
inline std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    if (value <= 9) {
        text.insert(text.begin(), '0');
    }
    return text;
}

// A particle system named after its file, placed and scaled, added to parent at the effect z-order.
engine::ParticleSystem* addParticles(engine::Node* parent, const char* file, const engine::Vec2& position, float scale,
                                     float duration);

// Moves a trail to its target in one second, hides it on arrival and drops it from the scene.
void flyAndVanish(engine::Node* trail, const engine::Vec2& target);

// Runs fn after delay seconds, as an action on node (so it waits while the game is paused).
void runLater(engine::Node* node, float delay, std::function<void()> fn);
