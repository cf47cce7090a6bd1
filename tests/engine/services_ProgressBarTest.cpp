// Progress indicators over a sprite.
#include <cmath>

#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// Catches an unclamped percentage (a bar drawn past its picture) or a NaN kept as the value.
TEST_F(ServicesTest, ProgressBarClampsItsPercentage) {
    writePng("bar.png", 10, 4);
    ProgressBar* bar = ProgressBar::create(Sprite::create("bar.png"));
    EXPECT_EQ(bar->getContentSize(), Size(10, 4));
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    const std::pair<float, float> cases[] = {{50, 50}, {-5, 0}, {250, 100}, {100, 100}, {NAN, 0}, {INFINITY, 100}};
    for (auto [set, expected] : cases) {
        bar->setPercentage(set);
        EXPECT_EQ(bar->getPercentage(), expected) << "set " << set;
    }
}

struct ProgressCase {
    float from;
    float to;
    float halfway;
};

// Catches a ProgressTo that ignores the bar's current percentage, does not reach its target
// or overshoots it, upwards and downwards.
TEST_F(ServicesTest, ProgressToDrivesThePercentage) {
    Scene* scene = runScene();
    const ProgressCase cases[] = {{20.0f, 100.0f, 60.0f}, {100.0f, 0.0f, 50.0f}};
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        ProgressBar* bar = ProgressBar::create(Sprite::create("absent.png"));
        scene->addChild(bar);
        bar->setPercentage(c.from);
        bar->runAction(ProgressTo::create(1.0f, c.to));
        frames(30);
        EXPECT_NEAR(bar->getPercentage(), c.halfway, 0.01f);
        frames(30);
        EXPECT_EQ(bar->getPercentage(), c.to);
    }
}

}  // namespace
