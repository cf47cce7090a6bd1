// The pictures got ready ahead of a level: those its loading screen asks for against those the
// level draws as it opens, and those asked for on level select against every level's first frame.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "level/LevelLayout.h"
#include "level/LevelPictures.h"
#include "tests/support/LevelPlayer.h"

namespace {

// A renderer that only notes which pictures the draw phase says a frame needs.
class NeededPictures final : public engine::Renderer {
public:
    std::set<std::string> names;

    void needPicture(engine::Texture& texture) override { names.insert(texture.getFileName()); }
    void beginFrame(const engine::FrameSetup&) override {}
    void drawSprite(const engine::Sprite&, const engine::Transform&) override {}
    void drawLabel(const engine::Label&, const engine::Transform&) override {}
    void drawProgressBar(const engine::ProgressBar&, const engine::Sprite&, const engine::Transform&) override {}
    void drawParticles(const engine::ParticleSystem&, const engine::Transform&) override {}
    void setClip(const engine::Rect*) override {}
    void endFrame() override {}
    void drawScreenImage(engine::Texture&, const engine::Rect&, float) override {}
    engine::RenderStats getStats() const override { return {}; }
    void textureDestroyed(engine::Texture&) override {}
};

struct DrawnPictures {
    std::set<std::string> firstFrame;
    std::set<std::string> opening;  // the first four seconds
};

DrawnPictures drawnPictures(int level) {
    LevelPlayer player(level);
    NeededPictures recorder;
    engine::Runtime::get().setRenderer(&recorder);
    engine::Runtime::get().drawFrame();
    DrawnPictures drawn{recorder.names, {}};
    for (int frame = 0; frame < 240; ++frame) {
        player.frames(1);
        engine::Runtime::get().drawFrame();
    }
    drawn.opening = recorder.names;
    engine::Runtime::get().setRenderer(nullptr);
    return drawn;
}

int firstLevelOf(LevelMode mode) {
    for (int level = 1; level <= kLevelCount; ++level)
        if (levelModeFor(level) == mode) return level;
    return 0;
}

}  // namespace

// Catches a picture added to a level (or to a mode's opening) that its loading screen does not
// get ready, one got ready that the level does not show as it opens (GPU memory for nothing),
// and one got ready on level select (before a level is picked) that some level does not show at
// once, or that a level of the chapter shows and level select leaves to the tap.
TEST(LevelPictures, CoverWhatALevelDrawsAsItOpens) {
    const std::vector<std::string> shared = sharedLevelPictures();
    const std::vector<std::string> chapter = chapterLevelPictures(1, kLevelCount);
    for (LevelMode mode : {LevelMode::Plain, LevelMode::Night, LevelMode::Computer, LevelMode::Rapid, LevelMode::Hard}) {
        const int level = firstLevelOf(mode);
        SCOPED_TRACE(std::string(levelModeName(mode)) + " level " + std::to_string(level));
        const DrawnPictures drawn = drawnPictures(level);
        const std::vector<std::string> ahead = levelPictures(level);
        for (const std::string& name : drawn.firstFrame)
            EXPECT_NE(std::find(ahead.begin(), ahead.end(), name), ahead.end()) << name << " is drawn, not got ready";
        for (const std::string& name : ahead) EXPECT_TRUE(drawn.opening.count(name)) << name << " is got ready, not drawn";
        for (const std::string& name : shared) EXPECT_TRUE(drawn.firstFrame.count(name)) << name << " is not drawn at once";
        for (const std::string& name : drawn.firstFrame) {
            const bool onLevelSelect = std::find(chapter.begin(), chapter.end(), name) != chapter.end();
            EXPECT_EQ(onLevelSelect, name != levelPictureFile(level)) << name;
        }
    }
    const std::vector<std::string> plainOnly = chapterLevelPictures(1, 1);
    EXPECT_EQ(plainOnly, shared) << "a chapter gets ready only the openings of its own modes";
    EXPECT_EQ(levelPictureFile(7), "Level_07.png");
    EXPECT_EQ(levelPictureFile(23), "Level_23.png");
    EXPECT_EQ(levelPictureFile(0), "");
    EXPECT_EQ(levelPictureFile(51), "");
}
