// Assets: names stay inside the asset folder; missing files read as nothing.
#include "services_Fixture.h"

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
        EXPECT_EQ(Assets::fullPath(name), "");
        EXPECT_FALSE(Assets::exists(name));
        EXPECT_FALSE(Assets::read(name).has_value());
    }
}

// Catches a wrong root join or a read that returns stale or partial bytes.
TEST_F(ServicesTest, PlainNamesResolveInsideTheRootAndReadTheirBytes) {
    std::filesystem::create_directories(path("sub"));
    writeFile("sub/data.bin", std::string("a\0b", 3));
    EXPECT_EQ(Assets::fullPath("sub/data.bin"), path("sub/data.bin").string());
    auto bytes = Assets::read("sub/data.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<unsigned char>{'a', 0, 'b'}));
    EXPECT_FALSE(Assets::read("absent.bin").has_value());
    EXPECT_FALSE(Assets::exists("sub"));  // a folder is not an asset
}

}  // namespace
