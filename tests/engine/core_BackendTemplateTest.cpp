// The backend outline a new platform copies: as it stands it must play the game through the
// one start every backend shares.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/src/platform/BackendTemplate.h"

namespace {

using namespace engine;

std::vector<std::string> calls;

// Records where the run of the game has got to when its scene leaves at the end.
class EndingScene : public Scene {
public:
    static EndingScene* create() {
        auto* scene = new EndingScene();
        scene->autorelease();
        return scene;
    }
    void onExit() override {
        calls.push_back("ended after " + std::to_string(Runtime::get().getFrameCount()) + " steps");
        Scene::onExit();
    }
};

class OutlineApp : public Application {
public:
    void initSurfaceAttributes() override { calls.push_back("surface"); }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        View* view = View::create("outline");
        Runtime::get().setView(view);
        Runtime::get().runWithScene(EndingScene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

std::unique_ptr<OutlineApp> app;

void startOutlineApp(void*) {
    calls.push_back("start hook");
    app = std::make_unique<OutlineApp>();
}

}  // namespace

// Catches an outline whose sequence is out of order (the start hook before the services, the
// launch before the surface's attributes), or whose loop does not step the game once per
// refresh and end it cleanly.
TEST(BackendTemplate, PlaysTheGameThroughTheSharedStart) {
    calls.clear();
    BackendTemplate backend(Size(384, 512), "");
    EXPECT_EQ(backend.run(&startOutlineApp, 90), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"start hook", "surface", "launched", "ended after 90 steps"}));
    app.reset();
}
