// Pictures: sprites sized by their PNG, one cached texture per name, and empty sprites for
// pictures that cannot be read.
#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// Catches a content size not taken from the picture, or pixels decoded wrongly (or not at all).
TEST_F(ServicesTest, SpriteTakesThePictureSizeAndDecodesPixelsOnDemand) {
    writePng("card.png", 3, 2, 77);
    Sprite* sprite = Sprite::create("card.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(3, 2));
    EXPECT_EQ(sprite->getFileName(), "card.png");
    const auto& pixels = sprite->getTexture()->getPixels();
    ASSERT_EQ(pixels.size(), 3u * 2u * 4u);
    EXPECT_EQ(pixels[0], 77);
    EXPECT_EQ(pixels[3], 255);
}

// Catches decoded rows in the wrong order (bottom first) or channels swapped (BGRA): a picture
// with a top row and a bottom row of different colours reads back byte for byte.
TEST_F(ServicesTest, DecodedPixelsKeepRowAndChannelOrder) {
    const std::vector<unsigned char> rgba = {
        250, 20, 0, 255, 250, 20, 0, 255,   // top row: red with a little green, opaque
        0, 40, 230, 128, 0, 40, 230, 128,   // bottom row: blue, half transparent
    };
    writeFile("two-colour.png", pngBytes(2, 2, rgba));
    Sprite* sprite = Sprite::create("two-colour.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(std::vector<unsigned char>(sprite->getTexture()->getPixels().begin(),
                                         sprite->getTexture()->getPixels().end()),
              rgba);
}

// Catches a size read that gives up on pictures whose header needs the chunks after it (a
// palette), also when a long chunk comes first.
TEST_F(ServicesTest, PalettedPicturesAreSizedAndDecoded) {
    writeFile("palette.png", palettedPngBytes(5, 3));
    writeFile("padded.png", palettedPngBytes(4, 2, 100000));
    Sprite* palette = Sprite::create("palette.png");
    EXPECT_EQ(palette->getContentSize(), Size(5, 3));
    const auto& pixels = palette->getTexture()->getPixels();
    ASSERT_EQ(pixels.size(), 5u * 3u * 4u);
    EXPECT_EQ(pixels[2], 255);  // palette entry 1 is blue
    EXPECT_EQ(Sprite::create("padded.png")->getContentSize(), Size(4, 2));
}

// Catches a cache that loads a picture twice, drops it while sprites use it, or survives a reset.
TEST_F(ServicesTest, TextureCacheKeepsOneTexturePerNameUntilReset) {
    writePng("a.png", 4, 4);
    TextureCache& cache = Runtime::get().getTextureCache();
    Sprite* first = Sprite::create("a.png");
    Sprite* second = Sprite::create("a.png");
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("a.png"), first->getTexture());
    first->retain();
    drainAutoreleasePool();
    Runtime::reset();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    // The sprite still holds its own reference.
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 4);
    first->release();
}

// Catches a crash, a null sprite or a non-zero size for pictures that cannot be read, and a
// warning repeated for every use of the same missing name.
TEST_F(ServicesTest, UnreadablePicturesGiveEmptyUsableSprites) {
    std::vector<unsigned char> truncated = pngBytes(8, 8);
    truncated.resize(20);
    std::vector<unsigned char> huge = pngBytes(1, 1);
    huge[16] = 0x7F;  // width in the header: about two billion
    writeFile("text.png", "not a picture at all");
    writeFile("truncated.png", truncated);
    writeFile("huge.png", huge);
    writeFile("empty.png", "");
    Scene* scene = runScene();
    for (const char* name : {"absent.png", "text.png", "truncated.png", "huge.png", "empty.png"}) {
        SCOPED_TRACE(name);
        logs.clear();
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        Sprite::create(name);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size());
        EXPECT_EQ(sprite->getFileName(), name);
        EXPECT_EQ(logCount("Assets"), 1u);
        scene->addChild(sprite);
        sprite->setVisible(false);
        sprite->runAction(Sequence::create({MoveTo::create(0.1f, Vec2(10, 20)), Show::create()}));
    }
    frames(10);
    for (Node* child : scene->getChildren()) {
        EXPECT_EQ(child->getPosition(), Vec2(10, 20));
        EXPECT_TRUE(child->isVisible());
    }
}

// Catches a texture swap that keeps the old size (frame animations rely on the new one).
TEST_F(ServicesTest, SetTextureFollowsThePicture) {
    writePng("small.png", 2, 2);
    writePng("wide.png", 6, 3);
    Sprite* sprite = Sprite::create("small.png");
    sprite->setTexture("wide.png");
    EXPECT_EQ(sprite->getContentSize(), Size(6, 3));
    EXPECT_EQ(sprite->getFileName(), "wide.png");
    sprite->setTexture("absent.png");
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(sprite->getFileName(), "absent.png");
    sprite->setTexture(static_cast<Texture*>(nullptr));
    EXPECT_EQ(sprite->getFileName(), "");
}

// Catches a cache that remembers a miss for ever: a picture written later must load.
TEST_F(ServicesTest, PictureAddedAfterAMissLoads) {
    EXPECT_EQ(Sprite::create("late.png")->getTexture(), nullptr);
    writePng("late.png", 5, 1);
    EXPECT_EQ(Sprite::create("late.png")->getContentSize(), Size(5, 1));
}

}  // namespace
