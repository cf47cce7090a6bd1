// Pictures decoded before any renderer asks, as the window does with the splash's while it
// opens: the textures that come later take the decodes.
#include <string>

#include "RenderFixture.h"
#include "engine/Sprite.h"

using namespace engine;
using render_test::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0};

class PicturesAheadTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        scene = runScene();
    }
    void TearDown() override {
        Gles2Renderer::dropPicturesDecodedAhead();
        RenderTest::TearDown();
    }
    void show(const std::string& file, Vec2 position) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(position);
        scene->addChild(sprite);
    }
    Scene* scene = nullptr;
};

// Each file is changed after its decode ahead began, so the colour drawn tells which decode the
// texture took. Catches a decode ahead left unused (the picture decoded twice), one taken for a
// picture of another size (garbage, or a read past its pixels), and one still taken once let go.
TEST_F(PicturesAheadTest, TexturesTakeTheDecodesOfTheirPictureAndSizeUntilTheyAreLetGo) {
    solidPng("ahead.png", 40, 40, kRed);
    solidPng("resized.png", 30, 30, kRed);
    solidPng("dropped.png", 20, 20, kRed);
    Gles2Renderer::decodePicturesAhead({"ahead.png", "resized.png", "missing.png"});
    solidPng("ahead.png", 40, 40, kGreen);
    solidPng("resized.png", 50, 50, kGreen);
    show("ahead.png", Vec2(100, 100));
    show("resized.png", Vec2(300, 100));
    Image image = drawn();
    EXPECT_EQ(at(image, 100, 100), kRed) << "decoded ahead";
    EXPECT_EQ(at(image, 300, 100), kGreen) << "decoded again at its new size";

    Gles2Renderer::decodePicturesAhead({"dropped.png"});
    Gles2Renderer::dropPicturesDecodedAhead();
    solidPng("dropped.png", 20, 20, kGreen);
    show("dropped.png", Vec2(500, 100));
    image = drawn();
    EXPECT_EQ(at(image, 500, 100), kGreen) << "let go before it was asked for";
}

}  // namespace
