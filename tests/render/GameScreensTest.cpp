// The renderer on the real game: draw calls per screen, GPU memory over fifty levels, and what
// is drawn where the simulator's dump says it is.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iostream>

#include "RenderFixture.h"
#include "level/LevelLayout.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/ScriptedPlayer.h"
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

// Catches a result overlay whose kept level and panel differ from drawing them (a part left
// stale or black, off by a row): while the panel pops up, the stars land, the sparkles fly and
// the hint bulb pulses beneath, frames as drawn with nothing kept.
TEST_F(GameScreensTest, ResultOverlaysLookTheSameKept) {
    const std::pair<const char*, std::function<bool(ScriptedPlayer&)>> results[] = {
        {"won", [](ScriptedPlayer& p) { return p.winLevel(1) && p.waitForOverlay("LevelComplate", 5.0); }},
        {"lost", [](ScriptedPlayer& p) { return p.loseOnLives(1) && p.waitForOverlay("LevelFailed", 5.0); }},
    };
    for (const auto& [name, decide] : results) {
        // Frames at moments after the overlay shows, drawn with or without keeping what is beneath.
        auto play = [&, &decide = decide](bool keep) {
            start(level(1));
            ScriptedPlayer player(*session);
            // Each frame a session plays is drawn; between the moments looked at, none is, which
            // is quicker. What is kept stays kept meanwhile.
            Runtime::get().setRenderer(nullptr);
            EXPECT_TRUE(decide(player)) << name;
            if (!keep) session->runningScene()->visitInDrawOrder([](Node& n) { n.setDrawnOverBackdrop(false); });
            std::vector<std::vector<std::uint8_t>> frames;
            for (const double pause : {0.0, 0.3, 0.8, 0.5, 0.6, 0.7}) {
                session->wait(pause);
                Runtime::get().setRenderer(renderer.get());
                for (int frame = 0; frame < 4; ++frame) {
                    session->wait(1.0 / 60.0);
                    if (frame > 0) frames.push_back(renderer->readPixels().rgba);
                }
                Runtime::get().setRenderer(nullptr);
            }
            Runtime::get().setRenderer(renderer.get());
            return frames;
        };
        const auto drawnStraight = play(false);
        const auto kept = play(true);
        ASSERT_EQ(kept.size(), drawnStraight.size());
        // Drawing into a texture may round a blend a step off drawing on the screen (Mesa's
        // software rasterizer takes other paths for either); anything wrong is off by far more.
        for (std::size_t i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(kept[i].size(), drawnStraight[i].size());
            int most = 0;
            for (std::size_t k = 0; k < kept[i].size(); ++k) most = std::max(most, std::abs(int(kept[i][k]) - int(drawnStraight[i][k])));
            EXPECT_LE(most, 1) << name << ", frame " << i;
        }
    }
}

// Catches a frame drawn over the last one that differs from the frame drawn whole anywhere in
// a level's play (the clock, the bulb's pulse, finds, a wrong tap, a hint, zoom, the result),
// and play at rest that draws more than a quarter of the frame.
TEST_F(GameScreensTest, PlayDrawnOverTheLastFrameLooksAsDrawnWhole) {
    LevelPlayer player(1);
    SimSession& play = player.session();
    Runtime::get().setRenderer(renderer.get());
    player.openPlay();
    int differing = 0, drawn = 0;
    std::size_t mostAtRest = 0;
    auto frames = [&](int count, bool atRest = false) {
        for (int frame = 0; frame < count; ++frame) {
            renderer->setSurfaceAge(1);
            play.frame();
            const Image inPart = renderer->readPixels();
            if (atRest) mostAtRest = std::max(mostAtRest, renderer->getStats().coveredPixels);
            renderer->setSurfaceAge(0);
            Runtime::get().drawFrame();
            // A frame drawn twice may show a kept backdrop one time and draw it the other, and
            // drawing into a texture may round a blend a step off; a stale part is off by far more.
            const Image whole = renderer->readPixels();
            int most = 0;
            for (std::size_t k = 0; k < whole.rgba.size(); ++k) {
                most = std::max(most, std::abs(int(whole.rgba[k]) - int(inPart.rgba[k])));
            }
            if (most > 1 && differing++ < 5) {
                ADD_FAILURE() << "frame " << drawn << " at " << play.now() << " s differs by " << most;
            }
            ++drawn;
        }
    };
    auto tap = [&](Vec2 at) {
        play.down(at.x, at.y);
        frames(1);
        play.up(at.x, at.y);
        frames(1);
    };
    frames(30);
    frames(90, true);
    tap(player.markerPoint(1, Copy::A));
    frames(40);
    tap(player.emptySpot());
    frames(40);
    if (Node* bulb = play.findNode("Hint_Bulb")) {
        const Size size = bulb->getContentSize();
        tap(bulb->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    frames(60);
    play.wheel(384.0f, 720.0f, 3.0f);
    frames(40);
    play.key(KeyCode::Zero);
    frames(40);
    for (int i = 2; i <= 7; ++i) {
        if (player.isFound(i)) continue;
        tap(player.markerPoint(i, Copy::B));
        frames(20);
    }
    frames(90);
    EXPECT_EQ(differing, 0) << "of " << drawn << " frames";
    EXPECT_LE(mostAtRest, 768u * 1024u / 4u);
    std::cout << "[ partial  ] " << drawn << " frames of play; at rest at most " << mostAtRest << " pixels drawn\n";
}

// Catches level pictures (or pages of small ones) that outlive their level: the GPU holds as
// much after the fiftieth level as after the second. Every frame of the fifty levels is drawn
// and none is read, so the frame is half the design size: the pictures drawn and uploaded (at
// their own size) and the glyph page are the same, only the frame-sized backdrop is smaller,
// and a software renderer fills a quarter of the pixels.
TEST_F(GameScreensTest, GpuMemoryStaysFlatOverFiftyLevels) {
    SessionSetup setup;
    setup.startClass = "Chaptel1LevelScene";
    setup.sets = {{"chapterManage", "1"}, {"locknumber", "1"}};
    setup.frame = Size(384, 512);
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

// Catches a picture drawn elsewhere than the node's box says, or mirrored: at a point of each
// visible, opaque, unturned sprite that nothing later covers, the frame shows that sprite's pixel.
TEST_F(GameScreensTest, SpritesShowWhereTheirBoxesAre) {
    start(level(firstLevelOf(LevelMode::Plain)));
    session->wait(3.0);
    Runtime::get().drawFrame();
    const Image image = renderer->readPixels();
    struct Drawn {
        Node* node;
        Rect box;
    };
    std::vector<Drawn> order;
    session->runningScene()->visitInDrawOrder([&](Node& node) {
        // Only what draws can cover: layers and plain nodes are see-through.
        const auto* sprite = dynamic_cast<Sprite*>(&node);
        const bool draws = (sprite && sprite->getTexture()) || dynamic_cast<Label*>(&node) ||
                           dynamic_cast<ProgressBar*>(&node) || dynamic_cast<ParticleSystem*>(&node);
        if (!draws || !node.isVisibleOnScreen() || node.getContentSize().width <= 0.0f) return;
        const Size size = node.getContentSize();
        order.push_back({&node, node.getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height))});
    });
    int checked = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto* sprite = dynamic_cast<Sprite*>(order[i].node);
        if (!sprite || !sprite->getTexture() || sprite->getOpacity() != 255 || sprite->getRotation() != 0.0f ||
            !(sprite->getColor() == Color3B{}))
            continue;
        const Rect& box = order[i].box;
        // Off the middle, so a picture turned or mirrored shows.
        const Vec2 centre(box.origin.x + 0.3f * box.size.width, box.origin.y + 0.7f * box.size.height);
        bool covered = !Rect(0, 0, 767, 1023).containsPoint(centre);
        for (std::size_t later = i + 1; later < order.size() && !covered; ++later)
            covered = order[later].box.containsPoint(centre);
        if (covered) continue;
        Texture* texture = sprite->getTexture();
        const auto& pixels = texture->getPixels();
        const int tx = std::clamp(int((centre.x - box.origin.x) / box.size.width * float(texture->getPixelsWide())), 0,
                                  texture->getPixelsWide() - 1);
        const int ty = std::clamp(int((box.getMaxY() - centre.y) / box.size.height * float(texture->getPixelsHigh())), 0,
                                  texture->getPixelsHigh() - 1);
        const auto texel = [&](int x, int y) {
            x = std::clamp(x, 0, texture->getPixelsWide() - 1);
            y = std::clamp(y, 0, texture->getPixelsHigh() - 1);
            const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(texture->getPixelsWide()) + std::size_t(x)) * 4];
            return std::pair{render_test::Rgba{p[0], p[1], p[2]}, p[3]};
        };
        if (texel(tx, ty).second != 255) {
            texture->releasePixels();
            continue;
        }
        SCOPED_TRACE(sprite->getName() + " " + texture->getFileName());
        // Filtering blends neighbours: the colour shown is one of the picture's near that point.
        const render_test::Rgba shown = render_test::pixelAt(image, int(centre.x), int(1024.0f - centre.y));
        bool matches = false;
        for (int dy = -2; dy <= 2 && !matches; ++dy)
            for (int dx = -2; dx <= 2 && !matches; ++dx) matches = render_test::near(shown, texel(tx + dx, ty + dy).first, 24);
        EXPECT_TRUE(matches) << shown << " where the picture has " << texel(tx, ty).first;
        texture->releasePixels();
        ++checked;
    }
    std::cout << "[ boxes    ] " << checked << " sprites checked\n";
    EXPECT_GE(checked, 5);
}

}  // namespace
