/*
 * Maps screen class names to the functions that create them. One table feeds the creation, the
 * name test and the list of names, so the three cannot disagree.
 */
#include "tools/sim/SimScreens.h"

#include <utility>

#include "level/SimpleLevel.h"
#include "screens/Chaptel1LevelScene.h"
#include "screens/ChapterScene.h"
#include "screens/Devive_Vavive_Daririd.h"
#include "screens/MainScene.h"
#include "screens/loading_screen.h"

namespace {

using SceneFactory = engine::Scene* (*)();

// A new start screen needs only a row here; the row order is also the order of startScreenNames.
const std::pair<const char*, SceneFactory> kStartScreens[] = {
    {"Devive_Vavive_Daririd", &Devive_Vavive_Daririd::createScene},
    {"MainScene", &MainScene::createScene},
    {"ChapterScene", &ChapterScene::createScene},
    {"Chaptel1LevelScene", &Chaptel1LevelScene::createScene},
    {"loading_screen", &loading_screen::createScene},
    {"SimpleLevel", &SimpleLevel::createScene},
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

// Tests the name without running a factory, so no scene is created just to validate an option.
bool isStartScreen(const std::string& className) {
    for (const auto& screen : kStartScreens) {
        if (className == screen.first) {
            return true;
        }
    }
    return false;
}

const std::vector<std::string>& startScreenNames() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& screen : kStartScreens) {
            all.emplace_back(screen.first);
        }
        return all;
    }();
    return names;
}
