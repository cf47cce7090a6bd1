// Pictures on their way to the GPU: decoded ahead off the main thread, all uploaded before a
// frame's first draw, on atlas pages that outlive scenes; and the decode queue itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "render/gles2/PictureDecoder.h"

using namespace engine;
using render_test::near;
using render_test::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kGrey{128, 128, 128};
constexpr std::size_t kPageBytes = 2048u * 2048u * 4u;

class PictureUploadTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        scene = runScene();
    }
    Sprite* add(Node* parent, const std::string& file, Vec2 position) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(position);
        parent->addChild(sprite);
        return sprite;
    }
    // A PNG whose header is sound and whose pixel data is not.
    void corruptPng(const std::string& name, int width, int height) const {
        std::vector<unsigned char> bytes = pngBytes(width, height);
        for (std::size_t i = 60; i < bytes.size() - 12; ++i) bytes[i] ^= 0x5a;
        writeFile(name, bytes);
    }
    Scene* scene = nullptr;
};

// Catches pictures of a frame uploaded during its drawing (after a draw, the driver stalls)
// rather than all of them before it.
TEST_F(PictureUploadTest, AFramesPicturesAreAllUploadedBeforeItsFirstDraw) {
    solidPng("large.png", 600, 600, kGreen);
    for (int i = 0; i < 12; ++i) {
        const std::string name = "small" + std::to_string(i) + ".png";
        solidPng(name, 30 + i, 20, kRed);
        add(scene, name, Vec2(float(40 * i + 20), 100));
    }
    add(scene, "large.png", Vec2(384, 600));
    for (Node* child : scene->getChildren()) child->needPictures(*renderer);
    renderer->beginFrame(FrameSetup{Size(768, 1024), Rect(0, 0, 768, 1024), Size(768, 1024)});
    EXPECT_EQ(renderer->getStats().uploadedPictures, 13u);
    EXPECT_EQ(renderer->getStats().drawCalls, 0u);
    renderer->endFrame();
    const Image image = drawn();
    EXPECT_EQ(at(image, 20, 100), kRed);
    EXPECT_EQ(at(image, 384, 600), kGreen);
}

// Catches a first page made at full size for a first scene of a few small pictures, and one
// that cannot grow past its size when later scenes bring more.
TEST_F(PictureUploadTest, TheFirstPageIsSizedForTheFirstScene) {
    solidPng("button.png", 150, 60, kRed);
    add(scene, "button.png", Vec2(100, 100));
    add(scene, "red.png", Vec2(300, 100));
    solidPng("red.png", 100, 100, kRed);
    drawn();
    EXPECT_EQ(renderer->getStats().textureBytes, 256u * 256u * 4u);
    for (int i = 0; i < 8; ++i) {
        const std::string name = "tile" + std::to_string(i) + ".png";
        solidPng(name, 200, 200, kGreen);
        add(scene, name, Vec2(float(90 * i + 50), 500));
    }
    const Image image = drawn();
    EXPECT_EQ(renderer->getStats().textureBytes, 256u * 256u * 4u + kPageBytes);
    EXPECT_EQ(at(image, 50, 500), kGreen);
    EXPECT_EQ(at(image, 100, 100), kRed);
}

// Catches a page freed when the scene that filled it leaves (the next scene makes a new one
// in its set-up frame), and its space not taken by the next scene's pictures.
TEST_F(PictureUploadTest, PagesOutliveScenesAndTheirSpaceIsReused) {
    solidPng("a.png", 300, 300, kRed);
    solidPng("b.png", 300, 300, kGreen);
    add(scene, "a.png", Vec2(200, 200));
    drawn();
    const RenderStats first = renderer->getStats();
    for (const char* file : {"b.png", "a.png", "b.png"}) {
        SCOPED_TRACE(file);
        Scene* next = Scene::create();
        add(next, file, Vec2(200, 200));
        Runtime::get().replaceScene(next);
        frames(1);
        const Image image = drawn();
        EXPECT_EQ(at(image, 200, 200), std::string(file) == "a.png" ? kRed : kGreen);
        EXPECT_EQ(renderer->getStats().textureCount, first.textureCount);
        EXPECT_EQ(renderer->getStats().textureBytes, first.textureBytes);
        EXPECT_EQ(renderer->getStats().uploadedPictures, 1u);
    }
}

// Catches pictures got ready ahead that are not on the GPU once decoded, and a scene change
// that decodes them again or makes the glyph page for its text.
TEST_F(PictureUploadTest, UpcomingPicturesAreUploadedBetweenFramesOfTheSceneBefore) {
    copyFont("font.ttf");
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("ahead" + std::to_string(i) + ".png");
        solidPng(names.back(), 64, 64, kGreen);
    }
    UpcomingPictures upcoming(names);
    EXPECT_EQ(upcoming.size(), names.size());
    for (int frame = 0; frame < 600 && renderer->getStats().uploadedPictures < names.size(); ++frame) drawn();
    EXPECT_EQ(renderer->getStats().uploadedPictures, names.size());
    const std::size_t bytes = renderer->getStats().textureBytes;
    Scene* next = Scene::create();
    for (std::size_t i = 0; i < names.size(); ++i) add(next, names[i], Vec2(float(70 * i + 40), 300));
    Label* label = Label::createWithTTF("42", "font.ttf", 40);
    label->setPosition(300, 600);
    next->addChild(label);
    Runtime::get().replaceScene(next);
    frames(1);
    const Image image = drawn();
    EXPECT_EQ(renderer->getStats().textureBytes, bytes);
    EXPECT_EQ(at(image, 40, 300), kGreen);
}

// Catches a large picture got ready ahead uploaded whole in one frame of the scene before, or
// shown before all its rows are up: one asked for ahead goes up over frames and shows whole;
// one a frame needs while it is on its way shows whole in that frame.
TEST_F(PictureUploadTest, ALargePictureGotReadyAheadGoesUpInRowsOverFrames) {
    // Red above, green below: rows left out show as neither.
    auto halves = [&](const std::string& name) {
        Image image{1024, 1024, {}};
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x) image.rgba.insert(image.rgba.end(), {std::uint8_t(y < 512 ? 255 : 0), std::uint8_t(y < 512 ? 0 : 255), 0, 255});
        ASSERT_TRUE(engine::writePng(path(name).string(), image));
    };
    for (const bool neededOnItsWay : {false, true}) {
        SCOPED_TRACE(neededOnItsWay ? "needed on its way" : "asked for ahead only");
        const std::string name = neededOnItsWay ? "needed.png" : "ahead.png";
        halves(name);
        const std::size_t bytesBefore = renderer->getStats().textureBytes;
        UpcomingPictures upcoming({name});
        int frame = 0;
        for (; frame < 600 && renderer->getStats().textureBytes == bytesBefore; ++frame) drawn();
        ASSERT_GT(renderer->getStats().textureBytes, bytesBefore);
        const std::size_t uploaded = renderer->getStats().uploadedPictures;
        Sprite* sprite = nullptr;
        if (neededOnItsWay) {
            sprite = add(scene, name, Vec2(384, 512));
        } else {
            EXPECT_EQ(uploaded, 0u) << "a 4 MiB picture went up in one frame";
            for (int more = 0; more < 10 && renderer->getStats().uploadedPictures == uploaded; ++more) drawn();
            EXPECT_EQ(renderer->getStats().uploadedPictures, uploaded + 1);
            sprite = add(scene, name, Vec2(384, 512));
        }
        const Image image = drawn();
        EXPECT_EQ(at(image, 384, 1000), kRed);
        EXPECT_EQ(at(image, 384, 20), kGreen);
        sprite->removeFromParent();
    }
}

// Catches a decode still under way when its picture dies or the context goes: a write into
// freed memory, an upload to the lost context, or a picture that does not come back; and
// pictures uploaded once decoded though the scene to come that asked for them has gone.
TEST_F(PictureUploadTest, DecodesCutShortBySceneChangeOrContextLossAreSafe) {
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.push_back("big" + std::to_string(i) + ".png");
        solidPng(names.back(), 520, 520, kGreen);
    }
    solidPng("kept.png", 64, 64, kGreen);
    {
        UpcomingPictures dropped(names);  // the scene that asked left at once
    }
    // Asked for after the dropped ones: once it is up, their decodes have had their turn.
    UpcomingPictures kept({"kept.png"});
    frames(1);
    for (int frame = 0; frame < 600 && renderer->getStats().uploadedPictures == 0; ++frame) drawn();
    for (int frame = 0; frame < 3; ++frame) drawn();
    EXPECT_EQ(renderer->getStats().uploadedPictures, 1u);

    UpcomingPictures upcoming(names);
    renderer->contextLost();
    ASSERT_TRUE(renderer->contextRestored());
    add(scene, names[0], Vec2(384, 512));
    const Image image = drawn();
    EXPECT_EQ(at(image, 384, 512), kGreen);
    EXPECT_EQ(renderer->getStats().uploadedPictures, 1u);
}

// Catches a damaged picture got ready ahead that draws nothing, or garbage, instead of the
// plain grey every damaged picture shows, and one reported before anything asks for it.
TEST_F(PictureUploadTest, DamagedPicturesGotReadyAheadStillDrawPlain) {
    corruptPng("damaged.png", 80, 80);
    corruptPng("damaged-large.png", 600, 600);
    UpcomingPictures upcoming({"damaged.png", "damaged-large.png", "missing.png"});
    EXPECT_EQ(upcoming.size(), 2u);
    EXPECT_EQ(logCount("Assets"), 0u);
    add(scene, "damaged.png", Vec2(100, 100));
    add(scene, "damaged-large.png", Vec2(500, 600));
    const Image image = drawn();
    EXPECT_TRUE(near(at(image, 100, 100), kGrey)) << at(image, 100, 100);
    EXPECT_TRUE(near(at(image, 500, 600), kGrey)) << at(image, 500, 600);
    EXPECT_EQ(logCount("Assets"), 2u);
}

// Catches a queue that loses jobs, decodes one twice, makes a waiting thread wait behind the
// queue, or decodes a job whose owner let it go.
TEST(PictureDecoder, JobsAreTakenOnceDecodedHereWhenNoWorkerHasThemAndDroppedWhenLetGo) {
    std::vector<unsigned char> png;
    {
        Image image{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
        image.rgba[3] = 0;  // one clear pixel
        const std::string path = testing::TempDir() + "decoder.png";
        ASSERT_TRUE(writePng(path, image));
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        for (int c; (c = std::fgetc(file)) != EOF;) png.push_back(static_cast<unsigned char>(c));
        std::fclose(file);
    }
    for (int workers : {0, 2}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        detail::PictureDecoder decoder(workers);
        EXPECT_EQ(decoder.hasWorkers(), workers > 0);
        auto first = decoder.start(png, {4, 2});
        auto dropped = decoder.start(png, {4, 2});
        auto wrongSize = decoder.start(png, {5, 2});
        dropped.reset();
        const detail::DecodedPicture picture = detail::PictureDecoder::take(*first);
        ASSERT_EQ(picture.pixels.size(), 4u * 2u * 4u);
        EXPECT_FALSE(picture.opaque);
        EXPECT_EQ(picture.pixels[0], 0) << "the clear pixel is premultiplied";
        EXPECT_EQ(picture.pixels[4], 255);
        EXPECT_TRUE(detail::PictureDecoder::take(*wrongSize).pixels.empty());
        EXPECT_FALSE(decoder.decodeOneHere()) << "nothing left but the dropped job";
    }
}

// Opaque pixels are left as they are and every other channel becomes (c * a + 127) / 255, wherever
// in the picture the first pixel short of full alpha falls.
TEST(PremultiplyAlpha, EveryChannelTimesItsAlphaAndOpaquePicturesUntouched) {
    const auto picture = [](int pixels, int translucentAt) {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < pixels; ++i) {
            const auto a = std::uint8_t(i == translucentAt ? 7 : i > translucentAt && translucentAt >= 0 ? (i * 37) % 256 : 255);
            rgba.insert(rgba.end(), {std::uint8_t(i * 11), std::uint8_t(255 - i), std::uint8_t(i * 5 + 3), a});
        }
        return rgba;
    };
    struct Case {
        const char* name;
        int pixels, translucentAt;
    };
    for (const Case& c : {Case{"opaque, even", 64, -1}, Case{"opaque, odd", 63, -1}, Case{"first pixel", 9, 0},
                          Case{"second pixel", 9, 1}, Case{"after a run", 40, 17}, Case{"last pixel, odd", 33, 32},
                          Case{"empty", 0, -1}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> before = picture(c.pixels, c.translucentAt);
        std::vector<std::uint8_t> after = before;
        EXPECT_EQ(detail::premultiplyAlpha(after), c.translucentAt < 0);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const unsigned a = before[i | 3];
            const unsigned expected = (i & 3) == 3 ? a : (before[i] * a + 127) / 255;
            ASSERT_EQ(after[i], expected) << "byte " << i;
        }
    }
}

}  // namespace
