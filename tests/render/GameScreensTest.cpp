// The renderer on the real game: draw calls per screen, GPU memory over fifty levels, and what
// is drawn where the simulator's dump says it is.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "RenderFixture.h"
#include "level/LevelLayout.h"
#include "tests/game/ScriptedPlayer.h"
#include "tests/support/Session.h"

using namespace engine;

namespace {

constexpr std::size_t kMostDrawCalls = 30;

class GameScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = render_test::makeRenderer();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override { session.reset(); }

    void start(const SessionSetup& setup) {
        session.reset();  // one session at a time
        session = startSession(setup);
        Runtime::get().setRenderer(renderer.get());
    }
    RenderStats draw() {
        Runtime::get().drawFrame();
        return renderer->getStats();
    }
    // Keeps the frame just drawn as a PNG in the build tree, for people to look at.
    void keep(const std::string& name) {
        std::filesystem::create_directories(QUILMORE_RENDER_SHOTS);
        std::string file = name;
        std::replace_if(file.begin(), file.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
        EXPECT_TRUE(writePng(std::string(QUILMORE_RENDER_SHOTS) + "/" + file + ".png", renderer->readPixels()));
    }

    // Declared first, so the session (whose end frees every picture) goes before it.
    std::unique_ptr<Gles2Renderer> renderer;
    std::unique_ptr<SimSession> session;
};

int firstLevelOf(LevelMode mode) {
    for (int level = 1; level <= kLevelCount; ++level)
        if (levelModeFor(level) == mode) return level;
    return 1;
}

SessionSetup screen(const std::string& startClass) {
    SessionSetup setup;
    setup.startClass = startClass;
    return setup;
}

SessionSetup level(int number) {
    SessionSetup setup;
    setup.startClass = "SimpleLevel";
    setup.sets = {{"levelbgnumber", std::to_string(number)}};
    return setup;
}

SessionSetup phone(SessionSetup setup) {
    setup.frame = Size(1080, 1920);
    return setup;
}

// Catches a screen whose pictures are not batched (a draw call per sprite or per glyph).
TEST_F(GameScreensTest, EveryScreenDrawsInFewCalls) {
    SessionSetup levelSelect;
    levelSelect.startClass = "Chaptel1LevelScene";
    levelSelect.sets = {{"chapterManage", "1"}, {"locknumber", "30"}};
    const std::pair<std::string, SessionSetup> screens[] = {
        {"splash", screen("")},
        {"main menu", screen("MainScene")},
        {"chapter select", screen("ChapterScene")},
        {"level select", levelSelect},
        {"level, plain", level(firstLevelOf(LevelMode::Plain))},
        {"level, night", level(firstLevelOf(LevelMode::Night))},
        {"level, computer", level(firstLevelOf(LevelMode::Computer))},
        {"level, rapid rush", level(firstLevelOf(LevelMode::Rapid))},
        {"level, hard", level(firstLevelOf(LevelMode::Hard))},
        {"level, plain, 1080x1920", phone(level(firstLevelOf(LevelMode::Plain)))},
    };
    for (const auto& [name, setup] : screens) {
        SCOPED_TRACE(name);
        start(setup);
        session->wait(3.0);
        const RenderStats stats = draw();
        keep(name);
        std::cout << "[ draws    ] " << name << ": " << stats.drawCalls << " draw calls, " << stats.quads << " quads\n";
        EXPECT_LE(stats.drawCalls, kMostDrawCalls);
        EXPECT_GT(stats.quads, 0u);
    }

    // A won level: the overlay over the level, with its sparkles in flight.
    start(level(1));
    ScriptedPlayer player(*session);
    ASSERT_TRUE(player.winLevel(1));
    session->wait(1.0);
    const RenderStats won = draw();
    keep("level complete");
    std::cout << "[ draws    ] level complete: " << won.drawCalls << " draw calls, " << won.quads << " quads\n";
    EXPECT_LE(won.drawCalls, kMostDrawCalls);
}

// Catches level pictures (or pages of small ones) that outlive their level: the GPU holds as
// much after the fiftieth level as after the second.
TEST_F(GameScreensTest, GpuMemoryStaysFlatOverFiftyLevels) {
    SessionSetup setup;
    setup.startClass = "Chaptel1LevelScene";
    setup.sets = {{"chapterManage", "1"}, {"locknumber", "1"}};
    start(setup);
    ScriptedPlayer player(*session);
    ASSERT_TRUE(player.tapInto("levelBoxes[1]", "SimpleLevel", 0.1));
    std::vector<RenderStats> perLevel;
    for (int number = 1; number <= kLevelCount; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        session->wait(0.5);
        perLevel.push_back(draw());
        ASSERT_TRUE(player.winLevel(number));
        draw();
        if (number < kLevelCount) {
            ASSERT_TRUE(player.tapInto("nextButton", "loading_screen"));
            draw();
            ASSERT_TRUE(player.waitForScene("SimpleLevel", 7.0));
        }
    }
    std::cout << "[ gpu      ] level 1: " << perLevel[0].textureBytes << " bytes in " << perLevel[0].textureCount
              << " textures; level 2: " << perLevel[1].textureBytes << "; level 50: " << perLevel.back().textureBytes
              << " bytes in " << perLevel.back().textureCount << " textures, " << perLevel.back().uploadedPictures
              << " pictures\n";
    std::size_t most = 0;
    for (std::size_t i = 1; i < perLevel.size(); ++i) most = std::max(most, perLevel[i].textureBytes);
    EXPECT_LE(most, perLevel[1].textureBytes + 4u * 2048u * 2048u) << "more than one page over level 2";
    EXPECT_LE(perLevel.back().textureBytes, perLevel[1].textureBytes);
}

}  // namespace
