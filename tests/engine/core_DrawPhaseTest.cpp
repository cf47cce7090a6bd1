// The draw phase: what the renderer is handed, in which order, with which world transform;
// and textures that tell their renderer when they die.
#include <algorithm>

#include "engine/Renderer.h"
#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

struct Drawn {
    std::string kind;
    std::string name;
    Transform world;
    const Sprite* sprite = nullptr;
    bool clipped = false;
    Rect clip;
};

class RecordingRenderer : public Renderer {
public:
    void beginFrame(const FrameSetup& frame) override {
        setup = frame;
        drawn.clear();
    }
    void drawSprite(const Sprite& sprite, const Transform& world) override { add("sprite", sprite, world, &sprite); }
    void drawLabel(const Label& label, const Transform& world) override { add("label", label, world); }
    void drawProgressBar(const ProgressBar& bar, const Sprite& sprite, const Transform& world) override {
        add("progress", bar, world, &sprite);
    }
    void drawParticles(const ParticleSystem& system, const Transform& parentWorld) override {
        add("particles", system, parentWorld);
    }
    void setClip(const Rect* worldClip) override {
        clipped = worldClip != nullptr;
        clip = worldClip ? *worldClip : Rect();
    }
    void endFrame() override { ++frames; }
    void drawScreenImage(Texture&, const Rect&, float) override {}
    RenderStats getStats() const override { return {}; }
    void textureDestroyed(Texture& texture) override { destroyed.push_back(texture.getFileName()); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Drawn& d : drawn) out.push_back(d.name);
        return out;
    }
    const Drawn* find(const std::string& name) const {
        auto it = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.name == name; });
        return it == drawn.end() ? nullptr : &*it;
    }

    FrameSetup setup;
    std::vector<Drawn> drawn;
    std::vector<std::string> destroyed;
    int frames = 0;
    bool clipped = false;
    Rect clip;

private:
    void add(const char* kind, const Node& node, const Transform& world, const Sprite* sprite = nullptr) {
        drawn.push_back({kind, node.getName(), world, sprite, clipped, clip});
    }
};

void expectSameTransform(const Transform& actual, const Transform& expected) {
    for (auto [a, e] : {std::pair{actual.a, expected.a}, {actual.b, expected.b}, {actual.c, expected.c},
                        {actual.d, expected.d}, {actual.tx, expected.tx}, {actual.ty, expected.ty}}) {
        EXPECT_NEAR(a, e, 1e-3f);
    }
}

class DrawPhaseTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        writePng("pic.png", 20, 10);
        Runtime::get().setRenderer(&renderer);
    }

    Sprite* sprite(Node* parent, const std::string& name, int z = 0) {
        Sprite* s = Sprite::create("pic.png");
        parent->addChild(s, z, name);
        return s;
    }
    std::vector<std::string> drawnNames() {
        Runtime::get().drawFrame();
        return renderer.names();
    }

    RecordingRenderer renderer;
};

// Catches a wrong drawing order (z first, then order of adding; a parent between its negative
// and other children), a stale order after a change, or a world transform that is not the
// product of every ancestor's.
TEST_F(DrawPhaseTest, NodesComeBackToFrontWithTheirWorldTransforms) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    layer->setPosition(30, 40);
    layer->setScale(0.5f, 2.0f);
    scene->addChild(layer);
    Sprite* parent = sprite(layer, "parent", 1);
    parent->setPosition(200, 300);
    parent->setRotation(30);
    parent->setAnchorPoint(Vec2(0.2f, 0.7f));
    sprite(parent, "above", 3);
    Sprite* below = sprite(parent, "below", -1);
    below->setScale(1.5f);
    below->setPosition(5, 6);
    sprite(parent, "level", 0);
    sprite(layer, "first", 0);
    sprite(layer, "back", -2);
    sprite(layer, "second", 0);

    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"back", "first", "second", "below", "parent", "level", "above"}));
    for (const char* name : {"parent", "below", "above", "first"}) {
        SCOPED_TRACE(name);
        const Drawn* d = renderer.find(name);
        ASSERT_NE(d, nullptr);
        expectSameTransform(d->world, d->sprite->getNodeToWorldTransform());
    }
    EXPECT_EQ(renderer.setup.viewport.size, Size(768, 1024));

    // Each change that reorders: a z change, an addition, a removal.
    parent->setLocalZOrder(-5);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"below", "parent", "level", "above", "back", "first", "second"}));
    sprite(layer, "late", -5);
    EXPECT_EQ(drawnNames().front(), "below");
    EXPECT_EQ(renderer.names().at(4), "late");
    below->removeFromParent();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"parent", "level", "above", "late", "back", "first", "second"}));
}

// Catches a viewed node drawn once instead of once per view, a view transform applied after the
// node's own instead of before it, a clip left in the parent's space or left on for the nodes
// drawn after, and a child of a viewed node drawn outside its parent's view.
TEST_F(DrawPhaseTest, ANodeWithViewsIsDrawnOncePerViewClippedInWorldSpace) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    layer->setScale(0.5f);
    layer->setIgnoreAnchorPointForPosition(true);
    layer->setAnchorPoint(Vec2(0, 0));
    scene->addChild(layer);
    Sprite* picture = sprite(layer, "picture");
    picture->setPosition(100, 100);
    sprite(picture, "child");
    sprite(layer, "after");

    Transform doubled;
    doubled.a = doubled.d = 2.0f;
    Transform shifted;
    shifted.ty = -50.0f;
    auto views = std::make_shared<NodeViews>(NodeViews{{doubled, Rect(0, 0, 200, 100)}, {shifted, Rect(0, 100, 200, 100)}});
    picture->setViews(views);

    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"picture", "child", "picture", "child", "after"}));
    const Transform layerWorld = layer->getNodeToWorldTransform();
    const Transform placed = picture->getNodeToParentTransform();
    expectSameTransform(renderer.drawn[0].world, layerWorld * doubled * placed);
    expectSameTransform(renderer.drawn[2].world, layerWorld * shifted * placed);
    expectSameTransform(renderer.drawn[3].world, layerWorld * shifted * placed * renderer.drawn[3].sprite->getNodeToParentTransform());
    for (int i : {0, 1}) {
        EXPECT_TRUE(renderer.drawn[i].clipped);
        EXPECT_EQ(renderer.drawn[i].clip.size, Size(100, 50));
    }
    EXPECT_EQ(renderer.drawn[2].clip.origin, Vec2(0, 50));
    EXPECT_FALSE(renderer.drawn[4].clipped);

    // No views: drawn as placed, unclipped.
    views->clear();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"picture", "child", "after"}));
    expectSameTransform(renderer.drawn[0].world, picture->getNodeToWorldTransform());
    EXPECT_FALSE(renderer.drawn[0].clipped);
}

// Catches a hidden node whose children still draw, a hidden child that hides its siblings, and
// nodes of every drawable kind missing from the walk.
TEST_F(DrawPhaseTest, HiddenSubtreesAreSkippedAndEveryKindIsHandedOver) {
    copyFont("font.ttf");
    writePng("dot.png", 4, 4);
    writeFile("fx.plist",
              "<plist><dict><key>emissionRate</key><real>100</real><key>textureFileName</key>"
              "<string>dot.png</string></dict></plist>");
    Scene* scene = runScene();
    Node* hidden = Node::create();
    scene->addChild(hidden, 0, "hidden");
    sprite(hidden, "under-hidden");
    hidden->setVisible(false);
    Sprite* shown = sprite(scene, "shown");
    sprite(shown, "child-of-shown");
    sprite(scene, "hidden-leaf")->setVisible(false);
    Label* label = Label::createWithTTF("Hi", "font.ttf", 20);
    scene->addChild(label, 0, "label");
    Sprite* face = Sprite::create("pic.png");
    ProgressBar* bar = ProgressBar::create(face);
    bar->setPosition(100, 100);
    scene->addChild(bar, 0, "bar");
    Node* holder = Node::create();
    holder->setPosition(50, 60);
    scene->addChild(holder);
    ParticleSystem* fx = ParticleSystem::create("fx.plist");
    fx->setPosition(10, 0);
    holder->addChild(fx, 0, "fx");
    frames(10);

    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"shown", "child-of-shown", "label", "bar", "fx"}));
    EXPECT_EQ(renderer.find("label")->kind, "label");
    const Drawn* drawnBar = renderer.find("bar");
    EXPECT_EQ(drawnBar->kind, "progress");
    EXPECT_EQ(drawnBar->sprite, face);
    expectSameTransform(drawnBar->world, bar->getNodeToWorldTransform());
    // Particles are handed over in the system's parent space.
    const Drawn* drawnFx = renderer.find("fx");
    EXPECT_EQ(drawnFx->kind, "particles");
    expectSameTransform(drawnFx->world, holder->getNodeToWorldTransform());
}

// Catches a slide that draws only one scene, draws them in the wrong order or ignores the
// incoming scene's slide, and a renderer still handed the old scene afterwards.
TEST_F(DrawPhaseTest, ASlideDrawsTheCoveredSceneThenTheIncomingOne) {
    Scene* old = runScene();
    sprite(old, "old");
    frames(1);
    Scene* next = Scene::create();
    sprite(next, "new");
    Runtime::get().replaceScene(SlideInFromTop::create(1.0f, next));
    frames(15);  // the slide starts and advances on the first of them

    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"old", "new"}));
    const float slid = renderer.find("new")->world.ty - renderer.find("old")->world.ty;
    EXPECT_NEAR(slid, 1024.0f * 0.75f, 0.5f);
    frames(60);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"new"}));
    EXPECT_NEAR(renderer.find("new")->world.ty, renderer.find("new")->sprite->getNodeToWorldTransform().ty, 1e-3f);
}

// Catches a picture that outlives the scene that used it, a cache that drops pictures still in
// use, and a texture that dies without telling the renderer holding its GPU copy.
TEST_F(DrawPhaseTest, PicturesNothingUsesLeaveWithTheirSceneAndTellTheRenderer) {
    writePng("level.png", 8, 8);
    TextureCache& cache = Runtime::get().getTextureCache();
    Scene* level = runScene();
    Sprite* picture = Sprite::create("level.png");
    level->addChild(picture);
    Sprite* kept = Sprite::create("pic.png");
    kept->retain();
    picture->getTexture()->setRendererHandle(&renderer, 7);
    EXPECT_EQ(picture->getTexture()->getRendererHandle(), 7u);
    frames(1);
    EXPECT_EQ(cache.getTextureCount(), 2u);

    Runtime::get().replaceScene(Scene::create());
    frames(1);
    EXPECT_EQ(cache.getTextureForKey("level.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("pic.png"), nullptr);
    EXPECT_EQ(renderer.destroyed, std::vector<std::string>{"level.png"});
    kept->release();
}

// Catches pixels kept after the renderer's upload (released or handed over), or pixels that
// cannot be had again.
TEST_F(DrawPhaseTest, ReleasedPixelsAreDecodedAgainWhenAsked) {
    Texture* texture = Sprite::create("pic.png")->getTexture();
    const std::vector<std::uint8_t> decoded = texture->getPixels();
    ASSERT_EQ(decoded.size(), 20u * 10u * 4u);
    texture->releasePixels();
    EXPECT_EQ(texture->getPixels(), decoded);
    EXPECT_EQ(texture->takePixels(), decoded);
    EXPECT_EQ(texture->takePixels(), decoded) << "taken pixels are decoded again";
    EXPECT_EQ(texture->getPixels(), decoded);
}

// Catches a viewport off the design area's place on the frame (y counts from the bottom).
TEST(ViewportTest, TheDesignAreaLiesWhereTheFitPolicyPutsIt) {
    struct Case {
        FitPolicy policy;
        Rect expected;
    } cases[] = {
        {FitPolicy::ExactFit, Rect(0, 0, 1080, 1920)},
        {FitPolicy::ShowAll, Rect(0, 240, 1080, 1440)},
        {FitPolicy::NoBorder, Rect(-180, 0, 1440, 1920)},
    };
    View::setDefaultFrameSize(Size(1080, 1920));
    for (const Case& c : cases) {
        View* view = View::create("viewport");
        view->setDesignResolutionSize(768, 1024, c.policy);
        const Rect r = view->getViewportRect();
        EXPECT_EQ(r.origin, c.expected.origin);
        EXPECT_EQ(r.size, c.expected.size);
    }
    View::setDefaultFrameSize(Size());
    drainAutoreleasePool();
}

}  // namespace
