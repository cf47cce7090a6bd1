// Assets: names stay inside the assets; missing files read as nothing; every loader reads
// through the installed opener, whatever serves it.
#include "services_Fixture.h"

#include <map>

#include "tests/support/ReadFile.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// Catches a path check that lets a name reach files outside the asset folder.
TEST_F(ServicesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    writeFile("inside.txt", "x");
    const std::string refused[] = {"/etc/passwd", "../inside.txt", "a/../inside.txt", "..", "sub\\inside.txt",
                                   std::string("inside.txt\0.png", 15), ""};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Assets::exists(name));
        EXPECT_FALSE(Assets::read(name).has_value());
    }
}

// Catches a wrong root join or a read that returns stale or partial bytes.
TEST_F(ServicesTest, PlainNamesResolveInsideTheRootAndReadTheirBytes) {
    std::filesystem::create_directories(path("sub"));
    writeFile("sub/data.bin", std::string("a\0b", 3));
    auto bytes = Assets::read("sub/data.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<unsigned char>{'a', 0, 'b'}));
    EXPECT_FALSE(Assets::read("absent.bin").has_value());
    EXPECT_FALSE(Assets::exists("sub"));  // a folder is not an asset
}

// An opener that is no folder: assets held in memory, with every name it was asked for.
class MemoryOpener final : public AssetOpener {
public:
    explicit MemoryOpener(std::map<std::string, std::vector<unsigned char>> files, std::vector<std::string>& asked)
        : files_(std::move(files)), asked_(asked) {}
    std::optional<std::vector<unsigned char>> open(const std::string& name, std::size_t limit) const override {
        asked_.push_back(name);
        auto found = files_.find(name);
        if (found == files_.end()) return std::nullopt;
        const std::size_t size = std::min(limit, found->second.size());
        return std::vector<unsigned char>(found->second.begin(), found->second.begin() + std::ptrdiff_t(size));
    }
    bool exists(const std::string& name) const override {
        asked_.push_back(name);
        return files_.contains(name);
    }
    const std::string& describe() const override { return description_; }

private:
    std::map<std::string, std::vector<unsigned char>> files_;
    std::vector<std::string>& asked_;
    std::string description_ = "memory";
};

std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

// Catches a loader that opens a path of its own instead of asking the opener: pictures (sized,
// then decoded again after their pixels were dropped, as a rebuilt renderer does), fonts and
// property lists all come from an opener that has no folder at all.
TEST_F(ServicesTest, EveryLoaderReadsThroughTheInstalledOpener) {
    std::vector<std::string> asked;
    Assets::setOpener(std::make_unique<MemoryOpener>(
        std::map<std::string, std::vector<unsigned char>>{{"red.png", pngBytes(3, 2, 210)},
                                                          {"font.ttf", bytesOf(test_support::readFile(services_test::kLiberationSans))}},
        asked));
    EXPECT_EQ(Assets::getRoot(), "memory");

    Texture* texture = Runtime::get().getTextureCache().addImage("red.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixels()[0], 210);
    texture->releasePixels();
    EXPECT_EQ(texture->getPixels()[0], 210);
    EXPECT_NE(Font::load("font.ttf"), nullptr);
    EXPECT_EQ(Font::load("absent.ttf"), nullptr);

    for (const char* name : {"red.png", "font.ttf", "absent.ttf"}) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), name), asked.end()) << name;
    }
    // A name that could leave the assets never reaches the opener.
    asked.clear();
    EXPECT_FALSE(Assets::read("../red.png").has_value());
    EXPECT_TRUE(asked.empty());
}

}  // namespace
