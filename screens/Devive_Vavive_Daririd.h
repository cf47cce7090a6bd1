// The splash screen shown at launch: the title turns over, a bar and a count fill to 100,
// then Play leads to the main menu.
#pragma once

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"

class Devive_Vavive_Daririd : public engine::Layer {
public:
    static engine::Scene* createScene();
    static Devive_Vavive_Daririd* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);

    // Every 0.1 s once the title has turned: bar and count +2, then the buttons come in.
    void progress_done(float dt);

    engine::Vec2 touchPoint;
    engine::Size windowSize;
    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* progressBack = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    engine::Label* percentLabel = nullptr;
    int shownPercent = 0;
};

// The splash's pictures, all shown from its first frame on: a platform may get them ready early.
std::vector<std::string> splashPictures();
