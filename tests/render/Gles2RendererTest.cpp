// What the renderer draws for each node kind: order, transforms, opacity, progress shapes,
// text, particle blending, pictures over the scene, batching, kept backdrops, covered pixels,
// frames drawn only where they changed, and read-back to PNG.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <limits>
#include <vector>

#include "RenderFixture.h"

using namespace engine;
using render_test::near;
using render_test::Rgba;

namespace {

constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};
// Any number of pixels covered.
constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

class Gles2RendererTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        solidPng("red.png", 100, 100, kRed);
        solidPng("green.png", 40, 20, kGreen);
        solidPng("blue.png", 50, 50, kBlue);
        solidPng("white.png", 16, 16, kWhite);
        scene = runScene();
    }
    Sprite* add(Node* parent, const char* file, Vec2 position, int z = 0) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(position);
        parent->addChild(sprite, z);
        return sprite;
    }
    Scene* scene = nullptr;
};

// Catches sprites drawn out of order, off their world transform (a child's transform not on
// top of its parent's), with opacity not blended, or a hidden subtree still drawn.
TEST_F(Gles2RendererTest, SpritesDrawInOrderWhereTheirTransformsPutThem) {
    Node* group = Node::create();
    group->setPosition(200, 300);
    group->setScale(2.0f);
    scene->addChild(group);
    Sprite* red = add(group, "red.png", Vec2(0, 0));               // world 100..300 x 200..400
    Sprite* green = add(red, "green.png", Vec2(50, 50), 1);       // centre of red, 80 x 40 in the world
    green->setRotation(90);                                        // now 40 wide, 80 high
    add(group, "blue.png", Vec2(0, 0), -1);                        // behind red: hidden by it
    Sprite* halfBlue = add(scene, "blue.png", Vec2(600, 300));
    halfBlue->setScale(2.0f);
    halfBlue->setOpacity(128);
    add(halfBlue, "green.png", Vec2(0, 0));                        // children keep their own opacity
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden, 5);
    add(hidden, "white.png", Vec2(150, 250))->setScale(4.0f);

    const Image image = drawn();
    EXPECT_EQ(at(image, 110, 210), kRed);
    EXPECT_EQ(at(image, 200, 300), kGreen);
    EXPECT_EQ(at(image, 200, 335), kGreen);   // rotated: tall, not wide
    EXPECT_EQ(at(image, 235, 300), kRed);
    EXPECT_EQ(at(image, 95, 300), kBlack);
    EXPECT_TRUE(near(at(image, 560, 340), Rgba{0, 0, 128})) << at(image, 560, 340);
    EXPECT_EQ(at(image, 575, 260), kGreen);    // the child at full opacity over the faded blue
    EXPECT_EQ(at(image, 150, 250), kRed);      // the hidden white layer left no trace
}

// Catches a bar that grows from the wrong side or ignores its change rate, and a radial sweep
// that does not start at twelve o'clock or go clockwise.
TEST_F(Gles2RendererTest, ProgressBarsShowTheirPartOfThePicture) {
    ProgressBar* bar = ProgressBar::create(Sprite::create("red.png"));
    bar->setKind(ProgressBar::Kind::Bar);
    bar->setMidpoint(Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(Vec2(1.0f, 0.0f));
    bar->setPercentage(30);
    bar->setPosition(200, 200);  // 150..250 both ways
    scene->addChild(bar);
    ProgressBar* radial = ProgressBar::create(Sprite::create("blue.png"));
    radial->setScale(4.0f);
    radial->setPercentage(25);
    radial->setPosition(500, 500);  // 400..600 both ways
    scene->addChild(radial);

    const Image image = drawn();
    EXPECT_EQ(at(image, 155, 245), kRed);
    EXPECT_EQ(at(image, 175, 155), kRed);
    EXPECT_EQ(at(image, 185, 200), kBlack);
    EXPECT_EQ(at(image, 550, 590), kBlue);   // top right quarter: the first quarter of the sweep
    EXPECT_EQ(at(image, 590, 510), kBlue);
    EXPECT_EQ(at(image, 450, 590), kBlack);
    EXPECT_EQ(at(image, 550, 450), kBlack);
    radial->setPercentage(75);
    const Image more = drawn();
    EXPECT_EQ(at(more, 450, 450), kBlue);
    EXPECT_EQ(at(more, 450, 550), kBlack);
}

// Catches text drawn outside the box it measures, in the wrong colour, or not at all.
TEST_F(Gles2RendererTest, LabelsDrawTheirColourInsideTheirBox) {
    copyFont("font.ttf");
    Label* label = Label::createWithTTF("HHHH", "font.ttf", 60);
    label->setColor(Color3B{0, 255, 0});
    label->setPosition(384, 512);
    scene->addChild(label);
    const Image image = drawn();
    const Rect box = label->getBoundingBox();
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba c = render_test::pixelAt(image, x, y);
            if (c == kBlack) continue;
            EXPECT_EQ(c.r, c.b);
            const bool in = box.containsPoint(Vec2(float(x), 1024.0f - float(y)));
            inside += in && c.g > 200;
            outside += !in;
        }
    }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
}

// Catches particles of an additive file drawn over what is behind instead of adding to it,
// and those of a normal file adding.
TEST_F(Gles2RendererTest, ParticlesBlendAsTheirFileSays) {
    add(scene, "red.png", Vec2(384, 512))->setScale(7.0f);
    for (bool additive : {true, false}) {
        SCOPED_TRACE(additive);
        ParticleConfig config;
        config.textureFile = "white.png";
        config.emissionRate = 1000;
        config.life = 100;
        config.startSize = config.endSize = 60;
        config.startColor = config.endColor = Color4F{0.0f, 0.5f, 0.0f, 1.0f};
        config.maxParticles = 1;
        config.additive = additive;
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setPosition(384, 512);
        scene->addChild(system);
        frames(2);
        const Image image = drawn();
        const Rgba expected = additive ? Rgba{255, 128, 0} : Rgba{0, 128, 0};
        EXPECT_TRUE(near(at(image, 384, 512), expected)) << at(image, 384, 512);
        system->removeFromParent();
    }
}

// Catches a screen picture placed off its device rectangle (view pixels run downwards), drawn
// under the scene, or without its opacity.
TEST_F(Gles2RendererTest, ScreenImagesGoOverTheFinishedScene) {
    add(scene, "red.png", Vec2(384, 512))->setScale(11.0f);
    Texture* banner = Runtime::get().getTextureCache().addImage("blue.png");
    Runtime::get().drawFrame();
    renderer->drawScreenImage(*banner, Rect(0, 0, 768, 50));
    renderer->drawScreenImage(*banner, Rect(100, 500, 10, 10), 0.5f);
    const Image image = renderer->readPixels();
    EXPECT_EQ(render_test::pixelAt(image, 300, 10), kBlue);
    EXPECT_EQ(render_test::pixelAt(image, 300, 60), kRed);
    EXPECT_TRUE(near(render_test::pixelAt(image, 105, 505), Rgba{128, 0, 128})) << render_test::pixelAt(image, 105, 505);
    EXPECT_EQ(render_test::pixelAt(image, 105, 495), kRed);
}

// Catches a draw call per sprite: small pictures share a page, so alternating them stays one
// call; a large picture of its own breaks the run.
TEST_F(Gles2RendererTest, ConsecutiveSmallPicturesGoInOneDrawCall) {
    solidPng("large.png", 600, 600, kWhite);
    for (int i = 0; i < 60; ++i) add(scene, i % 2 ? "green.png" : "blue.png", Vec2(float(10 * i), 100));
    drawn();
    EXPECT_EQ(renderer->getStats().drawCalls, 1u);
    EXPECT_EQ(renderer->getStats().quads, 60u);
    add(scene, "large.png", Vec2(400, 600));
    add(scene, "red.png", Vec2(400, 600));
    drawn();
    EXPECT_EQ(renderer->getStats().drawCalls, 3u);
}

// Catches nodes scaled to nothing breaking a run of one page's pictures into more draw calls,
// and a label at scale 0 making a glyph page of its own.
TEST_F(Gles2RendererTest, NodesScaledToNothingCostNoDrawCallNorTexture) {
    solidPng("large.png", 600, 600, kWhite);
    copyFont("font.ttf");
    for (int i = 0; i < 6; ++i) add(scene, "green.png", Vec2(float(60 * i), 100));
    drawn();
    const RenderStats plain = renderer->getStats();
    // The same six, with a picture of its own page and a label in the middle, both at scale 0.
    scene->removeAllChildren();
    for (int i = 0; i < 3; ++i) add(scene, "green.png", Vec2(float(60 * i), 100));
    add(scene, "large.png", Vec2(300, 600))->setScale(0.0f);
    Label* label = Label::createWithTTF("0%", "font.ttf", 40);
    label->setScale(0.0f);
    scene->addChild(label);
    for (int i = 3; i < 6; ++i) add(scene, "green.png", Vec2(float(60 * i), 100));
    drawn();
    EXPECT_EQ(renderer->getStats().drawCalls, plain.drawCalls);
    EXPECT_EQ(renderer->getStats().quads, plain.quads);
    EXPECT_EQ(renderer->getStats().textureCount, plain.textureCount);
}

// Catches a large picture drawn without blending where it must blend: a translucent picture,
// or an opaque one at part opacity; an opaque one at full opacity covers what is behind.
TEST_F(Gles2RendererTest, LargePicturesBlendUnlessOpaqueThroughout) {
    solidPng("large-opaque.png", 600, 600, kBlue);
    solidPng("large-translucent.png", 600, 600, Rgba{0, 0, 255, 128});
    const struct {
        const char* file;
        std::uint8_t opacity;
        Rgba expected;
    } cases[] = {
        {"large-opaque.png", 255, kBlue},
        {"large-opaque.png", 128, Rgba{127, 0, 128}},
        {"large-translucent.png", 255, Rgba{127, 0, 128}},
    };
    add(scene, "red.png", Vec2(384, 512))->setScale(11.0f);
    for (const auto& c : cases) {
        Sprite* over = add(scene, c.file, Vec2(384, 512));
        over->setOpacity(c.opacity);
        const Image image = drawn();
        EXPECT_TRUE(near(at(image, 384, 512), c.expected)) << c.file << " at " << int(c.opacity) << ": " << at(image, 384, 512);
        over->removeFromParent();
    }
}

// Catches a picture left out where it has something to draw (scissor boxes too tight for its
// filtering), drawn twice where its parts meet, a clear box found where a texel is not clear,
// or a picture of one colour that reads differently with nearest filtering. Each picture is
// drawn in place after place over a busy backdrop, and then its twin, the same but for no texel
// wholly clear (those have alpha 1) or, for one colour, one texel a step off: the twin is drawn
// whole, so the two frames may differ by that one step and no more.
TEST_F(Gles2RendererTest, ClearPartsOfAPictureAreLeftUndrawnAndItLooksTheSame) {
    constexpr int kSide = 700, kWide = 600, kHigh = 300;
    Image backdrop{kSide, kSide, {}};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            backdrop.rgba.insert(backdrop.rgba.end(), {std::uint8_t(x * 255 / kSide), std::uint8_t(y * 255 / kSide),
                                                       std::uint8_t((x + y) % 256), 255});
    ASSERT_TRUE(engine::writePng(path("backdrop.png").string(), backdrop));
    // A picture and its twin from one colour function (straight alpha) of texel x, y.
    using Texel = std::function<Rgba(int, int)>;
    auto picturePair = [&](const std::string& name, const Texel& texel, const Texel& twin) {
        Image image{kWide, kHigh, {}}, other{kWide, kHigh, {}};
        for (int y = 0; y < kHigh; ++y) {
            for (int x = 0; x < kWide; ++x) {
                const Rgba a = texel(x, y), b = twin(x, y);
                image.rgba.insert(image.rgba.end(), {a.r, a.g, a.b, a.a});
                other.rgba.insert(other.rgba.end(), {b.r, b.g, b.b, b.a});
            }
        }
        ASSERT_TRUE(engine::writePng(path(name + ".png").string(), image));
        ASSERT_TRUE(engine::writePng(path(name + "-twin.png").string(), other));
    };
    auto noneClear = [](const Texel& texel) {
        return [texel](int x, int y) {
            const Rgba c = texel(x, y);
            return c.a == 0 ? Rgba{0, 0, 0, 1} : c;
        };
    };
    // A ring, solid outside and half clear inside, a dot in its window.
    const Texel frame = [](int x, int y) {
        const int edge = std::min({x, y, kWide - 1 - x, kHigh - 1 - y});
        const bool dot = x >= 150 && x < 153 && y >= 100 && y < 103;
        if (edge >= 12 && !dot) return Rgba{0, 0, 0, 0};
        return Rgba{std::uint8_t(x * 7 % 256), 40, std::uint8_t(y * 5 % 256), std::uint8_t(edge < 6 || dot ? 255 : 128)};
    };
    // A panel in a wide clear margin.
    const Texel panel = [](int x, int y) {
        return x >= 40 && x < 240 && y >= 60 && y < 160 ? Rgba{0, 200, std::uint8_t(x), 200} : Rgba{0, 0, 0, 0};
    };
    const Texel veil = [](int, int) { return Rgba{20, 30, 200, 140}; };
    const Texel veilOff = [](int x, int y) { return x == 0 && y == 0 ? Rgba{20, 30, 200, 141} : Rgba{20, 30, 200, 140}; };
    picturePair("frame", frame, noneClear(frame));
    picturePair("panel", panel, noneClear(panel));
    picturePair("veil", veil, veilOff);

    const struct {
        const char* where;
        Vec2 position;
        float scaleX, scaleY;
        std::optional<Rect> clip;
    } places[] = {
        {"texel for pixel", Vec2(384, 512), 1.0f, 1.0f, std::nullopt},
        {"scaled, between pixels", Vec2(380.3f, 498.7f), 1.17f, 1.17f, std::nullopt},
        {"flipped and squeezed", Vec2(400.5f, 600.25f), -1.1f, 0.63f, std::nullopt},
        {"in a view's clip", Vec2(384, 512), 1.3f, 1.3f, Rect(200, 400, 250, 300)},
        {"partly off the frame", Vec2(700, 980), 1.5f, 1.5f, std::nullopt},
    };
    add(scene, "backdrop.png", Vec2(384, 512))->setScale(1.5f);
    drawn();
    const std::size_t backdropCovered = renderer->getStats().coveredPixels;
    for (const char* name : {"frame", "panel", "veil"}) {
        for (const auto& place : places) {
            Image images[2];
            std::size_t covered[2] = {};
            for (int twin = 0; twin < 2; ++twin) {
                Sprite* sprite = add(scene, (std::string(name) + (twin ? "-twin.png" : ".png")).c_str(), place.position);
                sprite->setScale(place.scaleX, place.scaleY);
                if (place.clip) sprite->setViews(std::make_shared<NodeViews>(NodeViews{{Transform(), *place.clip}}));
                images[twin] = drawn();
                covered[twin] = renderer->getStats().coveredPixels - backdropCovered;
                sprite->removeFromParent();
            }
            int most = 0;
            for (std::size_t i = 0; i < images[0].rgba.size(); ++i)
                most = std::max(most, std::abs(int(images[0].rgba[i]) - int(images[1].rgba[i])));
            EXPECT_LE(most, 1) << name << ", " << place.where;
            // Left out where clear, or not: the backdrop's pixels are the same in both.
            if (std::string(name) == "veil") {
                EXPECT_EQ(covered[0], covered[1]) << place.where;
            } else {
                EXPECT_LT(covered[0], covered[1] * 8 / 10) << name << ", " << place.where;
            }
        }
    }
}

// Catches GPU copies kept after their picture died, pages kept once empty, or pictures of a
// page freed while others on it are still shown.
TEST_F(Gles2RendererTest, GpuCopiesGoWithTheirPictures) {
    solidPng("large.png", 600, 600, kWhite);
    add(scene, "red.png", Vec2(100, 100));
    drawn();
    const RenderStats before = renderer->getStats();
    Scene* next = Scene::create();
    add(next, "large.png", Vec2(300, 300));
    add(next, "green.png", Vec2(300, 300));
    add(next, "red.png", Vec2(100, 100));
    Runtime::get().replaceScene(next);
    frames(1);
    drawn();
    EXPECT_EQ(renderer->getStats().textureCount, before.textureCount + 1);
    EXPECT_EQ(renderer->getStats().uploadedPictures, 3u);
    Runtime::get().replaceScene(Scene::create());
    frames(1);
    drawn();
    EXPECT_EQ(renderer->getStats().uploadedPictures, 0u);
    EXPECT_EQ(renderer->getStats().textureBytes, 0u);
}

// Catches a kept backdrop that differs from drawing it (off by a row, filtered, upside down),
// one kept while what is under the overlay moves, one never let go once the overlay goes, and
// one that does not come back after the context is lost.
TEST_F(Gles2RendererTest, WhatAnOverlayCoversIsKeptWhileItStaysTheSame) {
    copyFont("font.ttf");
    Sprite* under = add(scene, "red.png", Vec2(300, 400));
    under->setScale(3.3f);
    under->setRotation(10.0f);
    add(scene, "blue.png", Vec2(320, 420))->setOpacity(100);
    Label* label = Label::createWithTTF("42%", "font.ttf", 37);
    label->setPosition(410, 380);
    scene->addChild(label);
    Node* overlay = Node::create();
    scene->addChild(overlay, 10);
    add(overlay, "green.png", Vec2(500, 700))->setOpacity(200);
    const Image plain = drawn();
    const RenderStats plainStats = renderer->getStats();

    overlay->setDrawnOverBackdrop(true);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(drawn().rgba, plain.rgba) << "frame " << frame;
    EXPECT_EQ(renderer->getStats().textureCount, plainStats.textureCount + 1);

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a picture under the overlay moves", [&] { under->setPosition(310, 400); }},
        {"a text under it changes", [&] { label->setString("7%"); }},
        {"the backdrop's colour changes", [&] { under->setColor(Color3B(255, 128, 0)); }},
    };
    for (const auto& c : changes) {
        c.change();
        // Drawn as queued while it changes, then kept, then shown from what is kept.
        std::vector<Image> shown;
        for (int frame = 0; frame < 3; ++frame) shown.push_back(drawn());
        overlay->setDrawnOverBackdrop(false);
        const Image expected = drawn();
        overlay->setDrawnOverBackdrop(true);
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(shown[frame].rgba, expected.rgba) << c.what << ", frame " << frame;
        for (int frame = 0; frame < 2; ++frame) drawn();  // kept again before the next change
    }

    const Image before = drawn();
    renderer->contextLost();
    ASSERT_TRUE(renderer->contextRestored(nullptr));
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(drawn().rgba, before.rgba) << "after the context came back, frame " << frame;

    overlay->removeFromParent();
    drawn();
    EXPECT_EQ(renderer->getStats().textureCount, plainStats.textureCount);
}

// Catches a covered-pixel count off the geometry drawn: rotation, edges of the frame, a view's
// clip, overlaps counted once, and nodes that draw nothing (faded out, scaled to nothing, off
// the frame) still drawn.
TEST_F(Gles2RendererTest, CoveredPixelsAreThePixelsEachDrawTouches) {
    auto clippedTo = [](Node* node, const Rect& clip) {
        node->setViews(std::make_shared<NodeViews>(NodeViews{{Transform(), clip}}));
    };
    // One additive particle 60 across, in the middle of the frame.
    auto particle = [](const Color4F& color) {
        ParticleConfig config;
        config.textureFile = "white.png";
        config.emissionRate = 1000;
        config.life = 100;
        config.startSize = config.endSize = 60;
        config.startColor = config.endColor = color;
        config.maxParticles = 1;
        config.additive = true;
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        system->setPosition(384, 512);
        return system;
    };
    const struct {
        const char* scene;
        std::function<void(Node*)> build;
        std::size_t pixels;
    } cases[] = {
        {"a picture", [&](Node* n) { add(n, "red.png", Vec2(200, 300)); }, 10000},
        {"a picture turned 45 degrees", [&](Node* n) { add(n, "red.png", Vec2(384, 512))->setRotation(45.0f); }, 10000},
        {"half off the left edge", [&](Node* n) { add(n, "red.png", Vec2(0, 500)); }, 5000},
        {"a quarter on the frame, turned", [&](Node* n) { add(n, "red.png", Vec2(768, 0))->setRotation(45.0f); }, 2500},
        {"two overlapping", [&](Node* n) { add(add(n, "red.png", Vec2(300, 300)), "blue.png", Vec2(50, 50)); }, 12500},
        {"half inside a view's clip", [&](Node* n) { clippedTo(add(n, "red.png", Vec2(300, 500)), Rect(200, 0, 100, 1024)); }, 5000},
        {"clipped, then unclipped", [&](Node* n) {
             clippedTo(add(n, "red.png", Vec2(300, 500)), Rect(0, 0, 768, 480));
             add(n, "green.png", Vec2(300, 500));
         }, 3800},
        {"a particle", [&](Node* n) { n->addChild(particle(Color4F{0.0f, 0.5f, 0.0f, 1.0f})); }, 3600},
        {"a particle faded out", [&](Node* n) { n->addChild(particle(Color4F{0.0f, 0.5f, 0.0f, 0.0f})); }, 0},
        {"invisible to the eye", [&](Node* n) {
             add(n, "red.png", Vec2(300, 300))->setOpacity(0);
             add(n, "red.png", Vec2(300, 300))->setScale(0.0f);
             add(n, "red.png", Vec2(-300, 300));
         }, 0},
    };
    for (const auto& c : cases) {
        scene->removeAllChildren();
        c.build(scene);
        frames(2);
        drawn();
        EXPECT_EQ(renderer->getStats().coveredPixels, c.pixels) << c.scene;
    }
}

// Catches a kept backdrop that differs from drawing it while a view's clip cuts it (a zoomed
// picture) or while a part of it keeps moving, and one not used then: each frame must match
// the same frame drawn without keeping, and the backdrop, once kept and still, costs one pass.
TEST_F(Gles2RendererTest, AZoomedOrMovingBackdropIsKeptAndLooksTheSame) {
    for (const bool zoomed : {false, true}) {
        scene->removeAllChildren();
        Node* picture = Node::create();
        scene->addChild(picture);
        Sprite* under = add(picture, "red.png", Vec2(300, 400));
        under->setScale(3.3f);
        under->setRotation(10.0f);
        add(picture, "blue.png", Vec2(320, 420))->setOpacity(100);
        Sprite* mover = add(picture, "white.png", Vec2(250, 300));
        if (zoomed) {
            Transform upper, lower;
            upper.a = upper.d = lower.a = lower.d = 2.0f;
            upper.tx = -300.0f;
            upper.ty = -300.0f;
            lower.tx = -250.0f;
            lower.ty = -700.0f;
            picture->setViews(std::make_shared<NodeViews>(
                NodeViews{{upper, Rect(0, 512, 768, 512)}, {lower, Rect(40, 0, 700, 500)}}));
        }
        Node* overlay = Node::create();
        scene->addChild(overlay, 10);
        add(overlay, "green.png", Vec2(500, 700))->setOpacity(200);

        // The mover moves for six frames and then stays; the frames drawn straight are the reference.
        auto play = [&] {
            std::vector<Image> shown;
            for (int frame = 0; frame < 10; ++frame) {
                mover->setPosition(250.0f + 7.0f * float(std::min(frame, 6)), 300.0f);
                mover->setScale(1.0f + 0.25f * float(std::min(frame, 6)));
                shown.push_back(drawn());
            }
            return shown;
        };
        const std::vector<Image> expected = play();
        const RenderStats direct = renderer->getStats();
        overlay->setDrawnOverBackdrop(true);
        const std::vector<Image> shown = play();
        for (std::size_t frame = 0; frame < shown.size(); ++frame) {
            EXPECT_EQ(shown[frame].rgba, expected[frame].rgba) << (zoomed ? "zoomed" : "unzoomed") << ", frame " << frame;
        }
        EXPECT_EQ(renderer->getStats().coveredPixels, 768u * 1024u + 800u) << (zoomed ? "zoomed" : "unzoomed");
        EXPECT_EQ(renderer->getStats().textureCount, direct.textureCount + 1) << (zoomed ? "zoomed" : "unzoomed");
    }
}

// Catches a partial frame that leaves a stale or black part (the old place of what moved, a
// text grown shorter, a part of a kept backdrop, a picture drawn over the last frame), one that
// blends a part twice, and a frame at rest that draws more than what changed.
TEST_F(Gles2RendererTest, OnlyWhatChangesIsDrawnAndTheFrameLooksAsDrawnWhole) {
    copyFont("font.ttf");
    Sprite* back = add(scene, "red.png", Vec2(384, 512));
    back->setScale(7.0f);
    Sprite* tilted = add(scene, "blue.png", Vec2(300, 300));
    tilted->setRotation(20.0f);
    tilted->setOpacity(150);
    Sprite* mover = add(scene, "white.png", Vec2(100, 900));
    Label* clock = Label::createWithTTF("1:29", "font.ttf", 40);
    clock->setPosition(600, 950);
    scene->addChild(clock);
    Node* zoomed = Node::create();
    scene->addChild(zoomed);
    Sprite* inView = add(zoomed, "green.png", Vec2(200, 200));
    Transform twice;
    twice.a = twice.d = 2.0f;
    zoomed->setViews(std::make_shared<NodeViews>(NodeViews{{twice, Rect(0, 0, 768, 300)}}));
    Node* overlay = Node::create();
    scene->addChild(overlay, 10);
    add(overlay, "green.png", Vec2(500, 700))->setOpacity(200);
    solidPng("gone.png", 16, 16, kWhite);
    solidPng("yellow.png", 16, 16, Rgba{255, 255, 0});
    Sprite* leaving = add(scene, "gone.png", Vec2(40, 40));
    Texture* notice = Runtime::get().getTextureCache().addImage("green.png");
    bool noticeShown = false;
    renderer->setSurfaceAge(1);
    drawn();  // whole: the surface holds nothing known yet

    const struct {
        const char* what;
        std::function<void()> change;
        std::size_t mostCovered;  // by the frame drawn in part (kAny: it may be drawn whole)
    } changes[] = {
        {"nothing", [] {}, 0},
        {"a small picture moves", [&] { mover->setPosition(110, 905); }, 40 * 30},
        {"a text changes, as long", [&] { clock->setString("1:92"); }, 200 * 80},
        {"a text grows shorter", [&] { clock->setString("59"); }, kAny},
        {"a tilted picture fades", [&] { tilted->setOpacity(90); }, 100 * 100},
        {"a picture in a view moves", [&] { inView->setPosition(230, 180); }, 200 * 160},
        {"a picture hides", [&] { mover->setVisible(false); }, kAny},
        {"a new picture shows", [&] { add(scene, "blue.png", Vec2(650, 150)); }, 2 * 60 * 60},  // and what is beneath
        {"another picture takes the place on the GPU of one that left",
         [&] {
             leaving->setTexture("yellow.png");
             Runtime::get().getTextureCache().removeUnusedTextures();
         },
         kAny},
        {"the frame is kept beneath an overlay", [&] { overlay->setDrawnOverBackdrop(true); }, kAny},
        {"a picture beneath the overlay moves", [&] { tilted->setPosition(320, 310); }, kAny},
        {"a picture is shown over the frame", [&] { noticeShown = true; }, kAny},
        {"the picture over the frame goes", [&] { noticeShown = false; }, kAny},
        {"the frame moves on the surface", [&] { renderer->setFrameOrigin(0, 0); }, kAny},
    };
    for (const auto& c : changes) {
        c.change();
        for (int frame = 0; frame < 3; ++frame) {
            renderer->setSurfaceAge(1);
            Runtime::get().drawFrame();
            if (noticeShown) renderer->drawScreenImage(*notice, Rect(300, 100, 80, 40));
            const Image inPart = renderer->readPixels();
            if (frame == 0) {
                EXPECT_LE(renderer->getStats().coveredPixels, c.mostCovered) << c.what;
            }
            renderer->setSurfaceAge(0);
            Runtime::get().drawFrame();
            if (noticeShown) renderer->drawScreenImage(*notice, Rect(300, 100, 80, 40));
            EXPECT_EQ(inPart.rgba, renderer->readPixels().rgba) << c.what << ", frame " << frame;
        }
    }
}

// Catches a view's clip placed as if the frame were at the surface's corner when the platform
// shows it elsewhere (a landscape window's bars beside the game).
TEST_F(Gles2RendererTest, ClipsGoWithTheFrameOnTheSurface) {
    Sprite* clipped = add(scene, "red.png", Vec2(300, 500));
    clipped->setScale(2.0f);
    clipped->setViews(std::make_shared<NodeViews>(NodeViews{{Transform(), Rect(250, 450, 60, 70)}}));
    const Image atCorner = drawn();
    renderer->setFrameOrigin(150, 300);
    const Image moved = drawn();
    renderer->setFrameOrigin(0, 0);
    EXPECT_EQ(moved.rgba, atCorner.rgba);
    EXPECT_EQ(at(atCorner, 280, 480), kRed);
    EXPECT_EQ(at(atCorner, 240, 480), kBlack);
}

// Catches a read-back upside down or a PNG that does not hold the frame.
TEST_F(Gles2RendererTest, FramesReadBackAndWriteAsPng) {
    add(scene, "green.png", Vec2(20, 1014));  // top left corner
    const Image image = drawn();
    EXPECT_EQ(render_test::pixelAt(image, 5, 5), kGreen);
    EXPECT_EQ(render_test::pixelAt(image, 5, 1018), kBlack);
    const std::string file = path("frame.png").string();
    ASSERT_TRUE(engine::writePng(file, image));
    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 768);
    EXPECT_EQ(h, 1024);
    EXPECT_EQ(std::vector<unsigned char>(png, png + std::size_t(w) * h * 4), image.rgba);
    stbi_image_free(png);
    std::string error;
    EXPECT_FALSE(engine::writePng(path("missing/folder/frame.png").string(), image, &error));
    EXPECT_NE(error.find("frame.png"), std::string::npos);
}

}  // namespace
