// Picture sizes from the asset manifest, for platforms that never decode pictures: trusted only
// while the file is there with the recorded length, else the header decides as on any platform.
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// The folder's assets, counting which files were opened.
class CountingOpener final : public AssetOpener {
public:
    CountingOpener(const std::string& folder, std::map<std::string, int>& opened)
        : folder_(createFolderAssetOpener(folder)), opened_(opened) {}
    std::optional<std::vector<unsigned char>> open(const std::string& name, std::size_t limit) const override {
        ++opened_[name];
        return folder_->open(name, limit);
    }
    bool exists(const std::string& name) const override { return folder_->exists(name); }
    std::optional<std::uint64_t> size(const std::string& name) const override { return folder_->size(name); }
    const std::string& describe() const override { return folder_->describe(); }

private:
    std::unique_ptr<AssetOpener> folder_;
    std::map<std::string, int>& opened_;
};

struct ManifestCase {
    const char* what;
    bool fromManifest;       // the platform takes sizes from the manifest
    int recordedBytesDelta;  // the manifest's length against the file's
    const char* recordedSize;
    bool fileThere;
    Size expectedSize;
    bool opened;
    int warnings;  // when the texture is made
    bool decodes;  // its pixels are the picture's own, not the plain placeholder
};

const ManifestCase kCases[] = {
    {"manifest agrees", true, 0, "8x6", true, Size(8, 6), false, 0, true},
    {"manifest lies about the size", true, 0, "20x10", true, Size(20, 10), false, 0, false},
    {"file changed since the manifest", true, 5, "20x10", true, Size(8, 6), true, 0, true},
    {"manifest has no size for it", true, 0, "-", true, Size(8, 6), true, 0, true},
    {"file missing", true, 0, "20x10", false, Size(20, 10), true, 1, false},
    {"platform reads headers", false, 0, "20x10", true, Size(8, 6), true, 0, true},
};

class ManifestSizes : public ServicesTest, public ::testing::WithParamInterface<ManifestCase> {
protected:
    void TearDown() override {
        Runtime::get().getTextureCache().setSizesFromManifest(false);
        ServicesTest::TearDown();
    }
};

// Catches a manifest size used for a file it does not describe (changed or gone), a header read
// where the manifest suffices, and a lying manifest that crashes the decode instead of drawing
// the picture plain.
TEST_P(ManifestSizes, DecideThePictureSizeOnlyWhenTheyMatchTheFile) {
    const ManifestCase& c = GetParam();
    const std::vector<unsigned char> png = pngBytes(8, 6);
    if (c.fileThere) writeFile("card.png", png);
    writeFile("manifest.txt", "quilmore-assets 1\ncard.png\t" + std::to_string(int(png.size()) + c.recordedBytesDelta) +
                                  "\t" + std::string(64, 'a') + "\t" + c.recordedSize + "\n");
    std::map<std::string, int> opened;
    Assets::setOpener(std::make_unique<CountingOpener>(path("").string(), opened));
    Runtime::get().getTextureCache().setSizesFromManifest(c.fromManifest);

    Sprite* sprite = Sprite::create("card.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), c.expectedSize);
    EXPECT_EQ(opened.contains("card.png"), c.opened);
    EXPECT_EQ(logCount("Assets"), std::size_t(c.warnings));

    const auto& pixels = sprite->getTexture()->getPixels();
    ASSERT_EQ(pixels.size(), std::size_t(c.expectedSize.width * c.expectedSize.height * 4));
    EXPECT_EQ(pixels[0], c.decodes ? 200 : 128) << "the picture's red, or the placeholder's grey";
}

// Catches records found only when the manifest lists them in order, and a manifest naming a
// file twice trusted instead of set aside as damaged.
TEST_F(ManifestSizes, RecordsAreFoundInAnyOrderAndANameTwiceDamagesTheManifest) {
    const std::vector<unsigned char> png = pngBytes(8, 6);
    for (const char* name : {"a.png", "m.png", "z.png"}) writeFile(name, png);
    const auto line = [&](const std::string& name, const std::string& size) {
        return name + "\t" + std::to_string(png.size()) + "\t" + std::string(64, 'a') + "\t" + size + "\n";
    };
    Runtime::get().getTextureCache().setSizesFromManifest(true);
    std::map<std::string, int> opened;
    for (bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "a name twice" : "out of order");
        writeFile("manifest.txt", "quilmore-assets 1\n" + line("z.png", "3x1") + line("a.png", "1x1") +
                                      line("m.png", "2x1") + (twice ? line("a.png", "1x1") : ""));
        logs.clear();
        opened.clear();
        Runtime::reset();
        Assets::setOpener(std::make_unique<CountingOpener>(path("").string(), opened));
        opened.erase("manifest.txt");
        EXPECT_EQ(logCount("Assets"), twice ? 1u : 0u);
        for (const auto& [name, width] : std::map<std::string, float>{{"a.png", 1}, {"m.png", 2}, {"z.png", 3}}) {
            EXPECT_EQ(Sprite::create(name)->getContentSize(), twice ? Size(8, 6) : Size(width, 1)) << name;
        }
        EXPECT_EQ(opened.size(), twice ? 3u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Services, ManifestSizes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ManifestCase>& param) {
                             std::string name = param.param.what;
                             for (char& letter : name) letter = std::isalnum(static_cast<unsigned char>(letter)) ? letter : '_';
                             return name;
                         });

}  // namespace
