/*
 * Wraps engine calls for particle effects and timed actions, so that callers need not build them
 * by hand.
 */
#include "level/LevelKit.h"

#include <utility>

engine::ParticleSystem* addParticles(engine::Node* parent, const char* file, const engine::Vec2& position, float scale,
                                     float duration) {
    engine::ParticleSystem* system = engine::ParticleSystem::create(file);
    system->setName(file);
    system->setPosition(position);
    system->setScale(scale);
    system->setDuration(duration);
    parent->addChild(system, kEffectZOrder);
    return system;
}

void flyAndVanish(engine::Node* trail, const engine::Vec2& target) {
    // The trail may have been hidden until now.
    trail->setVisible(true);
    trail->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.0f, target), engine::Hide::create(), engine::RemoveSelf::create()}));
}

// fn runs from a later frame, so whatever it captures must still exist then.
void runLater(engine::Node* node, float delay, std::function<void()> fn) {
    node->runAction(engine::Sequence::create({engine::Delay::create(delay), engine::Call::create(std::move(fn))}));
}
