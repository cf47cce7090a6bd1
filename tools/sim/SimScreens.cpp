/*
 * Turns class names into first scenes and launches the game on one of them. Creation, checking and
 * listing all read the same table, so a screen added there is known to all three. A launch writes
 * the game-state sets, runs the native start hook, installs a factory for the first scene, hands
 * the application to the caller's launch function and then clears the factory.
 */
#include "tools/sim/SimScreens.h"

#include <utility>

#include "app/QuilmoreApp.h"
#include "level/SimpleLevel.h"
#include "screens/Chaptel1LevelScene.h"
#include "screens/ChapterScene.h"
#include "screens/DailyScene.h"
#include "screens/Devive_Vavive_Daririd.h"
#include "screens/MainScene.h"
#include "screens/loading_screen.h"
#include "state/GameStateFields.h"

namespace {

using SceneFactory = engine::Scene* (*)();

const std::pair<const char*, SceneFactory> kStartScreens[] = {
    {"Devive_Vavive_Daririd", &Devive_Vavive_Daririd::createScene},
    {"MainScene", &MainScene::createScene},
    {"ChapterScene", &ChapterScene::createScene},
    {"Chaptel1LevelScene", &Chaptel1LevelScene::createScene},
    {"loading_screen", &loading_screen::createScene},
    {"SimpleLevel", &SimpleLevel::createScene},
    {"DailyScene", &DailyScene::createScene},
};

}  // namespace

engine::Scene* createStartScene(const std::string& className) {
    for (const auto& [name, factory] : kStartScreens) {
        if (className == name) {
            return factory();
        }
    }
    return nullptr;
}

bool isStartScreen(const std::string& className) {
    for (const auto& screen : kStartScreens) {
        if (className == screen.first) {
            return true;
        }
    }
    return false;
}

const std::vector<std::string>& startScreenNames() {
    // Built on the first call and kept, so the returned reference stays valid; the names stand in
    // table order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& screen : kStartScreens) {
            all.emplace_back(screen.first);
        }
        return all;
    }();
    return names;
}

void launchGame(const std::string& startClass, const std::vector<std::pair<std::string, std::string>>& sets,
                const std::function<void(engine::Application& app)>& launch) {
    auto applySets = [&sets] {
        for (const auto& [name, value] : sets) {
            writeGameState(name, value);
        }
    };
    applySets();
    quilmore_native_start(nullptr);
    const std::string first = startClass.empty() ? "Devive_Vavive_Daririd" : startClass;
    // The factory refers to applySets, and through it to the caller's sets, so it must not run
    // after this function returns. The class name is copied into it.
    QuilmoreApp::setFirstSceneFactory([&applySets, first] {
        applySets();
        return createStartScene(first);
    });
    launch(*quilmoreApplication());
    QuilmoreApp::setFirstSceneFactory({});
}
