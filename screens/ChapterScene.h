// Chapter select: three chapter cards, open or locked by the highest unlocked level.
#pragma once

#include <array>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "kit/OnceOnlyButton.h"
#include "level/Chapters.h"

class ChapterScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static ChapterScene* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);

    engine::Vec2 touchPoint;
    engine::Sprite* iconFrame = nullptr;
    // Indexed by chapter number 1-3; entry 0 stays empty.
    std::array<OnceOnlyButton*, kChapterCount + 1> chapterCards{};
    std::array<engine::Sprite*, kChapterCount + 1> downButtons{};
    std::array<engine::Sprite*, kChapterCount + 1> chapterLocks{};
    engine::Sprite* background = nullptr;
    OnceOnlyButton* backButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
};
