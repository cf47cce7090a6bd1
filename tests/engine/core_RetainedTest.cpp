// A member pointer that keeps what it holds alive: through the scene graph dropping it, a
// reassignment (to itself too) and the holder's own end.
#include "engine/Retained.h"
#include "tests/engine/core_Fixture.h"

namespace {

using core_test::CoreTest;
using core_test::Probe;

// Catches a holder that lets a node the scene graph removed be freed under it.
TEST_F(CoreTest, RetainedKeepsANodeTheSceneDroppedAlive) {
    engine::Scene* scene = runScene();
    bool destroyed = false;
    engine::Retained<Probe> held;
    Probe* probe = Probe::make(&destroyed);
    scene->addChild(probe);
    held = probe;
    probe->removeFromParent();
    frames(2);
    ASSERT_FALSE(destroyed);
    EXPECT_EQ(held->getParent(), nullptr);
    held.reset();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(held.get(), nullptr);
}

// Catches a reassignment that leaks the old object, frees the one it is given again, or a
// holder that keeps its object past its own end.
TEST_F(CoreTest, RetainedReleasesWhatItHeldWhenGivenAnotherAndAtItsEnd) {
    bool firstGone = false;
    bool secondGone = false;
    {
        engine::Retained<Probe> held;
        held = Probe::make(&firstGone);
        held = held.get();
        engine::drainAutoreleasePool();
        ASSERT_FALSE(firstGone);
        held = Probe::make(&secondGone);
        EXPECT_TRUE(firstGone);
        engine::drainAutoreleasePool();
        EXPECT_FALSE(secondGone);
    }
    EXPECT_TRUE(secondGone);
}

}  // namespace
