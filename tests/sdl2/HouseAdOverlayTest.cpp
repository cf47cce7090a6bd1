// The house ads drawn over the game by the OpenGL ES 2 renderer, read back as pixels: each
// shown ad shows its own picture over its place and nothing else changes, the pictures
// outlive the cache's clean-ups, a picture that does not load leaves the frame alone, and an
// ad whose picture is still on its way holds the game until it can be shown.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ArrivingBackend.h"
#include "RenderFixture.h"
#include "engine/Assets.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/render/Gles2Renderer.h"
#include "house/HouseAdArt.h"
#include "house/HouseAdOverlay.h"
#include "kit/KelvaroMethods.h"

namespace {

using house::HouseAdOverlay;
using house::HouseAds;
using house::Rect;

// The scene, the layout calls and the pixels read back share this size, so a layout rectangle can
// index a frame directly.
constexpr int kWidth = 768, kHeight = 1024;

// Channel means on the 0 to 255 scale. The zero defaults make `{}` mean black, which the tests
// pass as the expected colour wherever nothing should be drawn.
struct Mean {
    double r = 0, g = 0, b = 0;
};

// The mean colour of a rectangle of a frame.
Mean meanOf(const engine::Image& frame, const Rect& rect) {
    Mean m;
    for (int y = rect.top; y < rect.top + rect.height; ++y)
        for (int x = rect.left; x < rect.left + rect.width; ++x) {
            // Four bytes a pixel, row after row: x = 2, y = 1 in a 768-wide frame starts at byte
            // (768 + 2) * 4 = 3080. Nothing is clipped, so the rectangle must lie inside the frame
            // and must not be empty.
            const std::uint8_t* p = &frame.rgba[(std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 4];
            m.r += p[0], m.g += p[1], m.b += p[2];
        }
    const double n = double(rect.width) * rect.height;
    return {m.r / n, m.g / n, m.b / n};
}

// The mean colour of a picture laid over black.
Mean meanOverBlack(const std::string& picture) {
    // Loaded through the runtime's cache from the current asset root, so the root must already
    // hold the picture.
    engine::Texture* texture = engine::Runtime::get().getTextureCache().addImage(picture);
    if (!texture) return {};
    const std::vector<std::uint8_t>& rgba = texture->getPixels();
    Mean m;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Weighting by alpha gives what blending over black leaves: red 200 at alpha 51 adds 200 *
        // 0.2 = 40.
        const double a = rgba[i + 3] / 255.0;
        m.r += rgba[i] * a, m.g += rgba[i + 1] * a, m.b += rgba[i + 2] * a;
    }
    // Transparent pixels count too, because the mean it is compared with covers the ad's whole
    // rectangle.
    const double n = double(rgba.size() / 4);
    return {m.r / n, m.g / n, m.b / n};
}

// Comparing means rather than pixels lets a picture be drawn at another size than its own; the 4
// levels of slack take up scaling and rounding.
void expectNear(const Mean& drawn, const Mean& expected, const std::string& what) {
    EXPECT_NEAR(drawn.r, expected.r, 4.0) << what;
    EXPECT_NEAR(drawn.g, expected.g, 4.0) << what;
    EXPECT_NEAR(drawn.b, expected.b, 4.0) << what;
}

// The default signature is for methods without arguments; a call that passes some must give the
// matching one, as "(IIII)V" for four ints.
void call(HouseAds& ads, const char* method, const char* signature = "()V", std::vector<engine::JavaArg> args = {}) {
    ads.callVoid(kelvaro::kJavaClass, method, signature, args);
}

class HouseAdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = render_test::makeRenderer();
        ASSERT_NE(renderer_, nullptr);
        engine::Runtime::reset();
        // Set again for each test, since some tests point the root at a temporary folder.
        engine::Assets::setRoot(QUILMORE_ASSET_DIR);
    }
    void TearDown() override {
        // The runtime is reset while the renderer still exists, so nothing it lets go of outlives
        // the renderer it was drawn with.
        engine::Runtime::reset();
        renderer_.reset();
    }

    // An empty (black) scene with the ads drawn over it.
    engine::Image frame(HouseAdOverlay& overlay) {
        const engine::Size size{float(kWidth), float(kHeight)};
        renderer_->beginFrame({size, engine::Rect(0, 0, size.width, size.height), size});
        renderer_->endFrame();
        // Drawn after the scene's frame has ended and before the pixels are read, so the ads lie
        // on top of a finished frame.
        overlay.draw(*renderer_, engine::Size(kWidth, kHeight));
        return renderer_->readPixels();
    }

    std::unique_ptr<engine::Gles2Renderer> renderer_;
};

}  // namespace

TEST_F(HouseAdOverlayTest, EachShownAdShowsItsPictureOverItsPlaceAndNothingElse) {
    HouseAds ads(HouseAds::Mode::Shown);
    // Made before any ad is asked for: the later calls must show up in the next draw without a new
    // overlay.
    HouseAdOverlay overlay(ads);
    const Rect whole{0, 0, kWidth, kHeight};
    expectNear(meanOf(frame(overlay), whole), {}, "nothing is shown before the game asks");

    call(ads, "bannerAdTop");
    call(ads, "showIconAd", "(IIII)V", {155, 659, 100, 100});
    engine::Image shown = frame(overlay);
    for (const auto& placed : ads.layout(kWidth, kHeight))
        expectNear(meanOf(shown, placed.rect), meanOverBlack(placed.picture), placed.picture);
    const Rect banner = ads.layout(kWidth, kHeight)[0].rect;
    expectNear(meanOf(shown, Rect{0, banner.height, kWidth, 600}), {}, "the game below the banner is untouched");

    call(ads, "moreApps");
    shown = frame(overlay);
    expectNear(meanOf(shown, whole), meanOverBlack(house::kMoreGamesPicture), "the page covers the frame");

    const Rect close = ads.closeButton(kWidth, kHeight);
    // An assertion, because the checks below only make sense once the page is closed.
    ASSERT_TRUE(ads.press(close.left + close.width / 2, close.top + close.height / 2, kWidth, kHeight));
    const engine::Image closed = frame(overlay);
    EXPECT_EQ(closed.rgba.size(), size_t(kWidth) * kHeight * 4);
    expectNear(meanOf(closed, Rect{0, banner.height, kWidth, 600}), {}, "the closed page leaves no trace");
}

TEST_F(HouseAdOverlayTest, KeepsItsPicturesThroughTheCachesCleanUps) {
    HouseAds ads(HouseAds::Mode::Shown);
    call(ads, "bannerAdTop");
    HouseAdOverlay overlay(ads);
    const Rect banner = ads.layout(kWidth, kHeight)[0].rect;
    // The first draw loads the picture; the second, after the cache is emptied, must match this
    // one.
    const Mean first = meanOf(frame(overlay), banner);
    engine::Runtime::get().getTextureCache().removeAllTextures();
    expectNear(meanOf(frame(overlay), banner), first, "the banner after the cache let go of everything");
}

TEST_F(HouseAdOverlayTest, APictureThatDoesNotLoadLeavesTheFrameAlone) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto empty = std::filesystem::temp_directory_path() / ("quilmore-no-pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    engine::Assets::setRoot(empty.string());
    HouseAds ads(HouseAds::Mode::Shown);
    call(ads, "bannerAdTop");
    call(ads, "moreApps");
    HouseAdOverlay overlay(ads);
    expectNear(meanOf(frame(overlay), Rect{0, 0, kWidth, kHeight}), {}, "a missing picture");
    std::filesystem::remove_all(empty);
}

namespace {

struct LateCase {
    const char* name;
    const char* call;  // what the game asks the Java side for
    const char* picture;
    // True for the page, which goes on holding the game after its picture is in; false for the
    // banner, which then lets it run.
    bool coversGame;  // the game stays held while it is shown
};

class LatePictureTest : public HouseAdOverlayTest, public ::testing::WithParamInterface<LateCase> {};

}  // namespace

// Catches an ad whose picture is given up as missing for good while its package is still on
// the way, and a game that plays on meanwhile.
TEST_P(LatePictureTest, HoldsTheGameUntilThePictureIsInThenShowsIt) {
    const auto folder = std::filesystem::temp_directory_path() / ("quilmore-late-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine::Assets::setRoot(folder.string());
    engine::View::setDefaultFrameSize(engine::Size(kWidth, kHeight));
    engine::View* view = engine::View::create("late-picture");
    view->setDesignResolutionSize(kWidth, kHeight, engine::FitPolicy::ExactFit);
    engine::Runtime::get().setView(view);
    engine::Runtime::get().runWithScene(engine::Scene::create());
    engine::Runtime::get().setRenderer(renderer_.get());

    HouseAds ads(HouseAds::Mode::Shown);
    HouseAdOverlay overlay(ads);
    ArrivingBackend backend;
    backend.size = engine::Size(float(kWidth), float(kHeight));
    backend.arriving = {GetParam().picture};
    engine::EngineFrame engineFrame(backend);
    // With the clock in lockstep and 1/60 s added per refresh, the step count does not depend on
    // how fast the test runs.
    engineFrame.setClockMode(engine::ClockMode::Lockstep);
    engineFrame.setOverlay(&overlay);
    const auto step = [&] {
        backend.now += 1.0 / 60.0;
        engineFrame.refresh(backend.now);
        return renderer_->readPixels();
    };
    step();
    // Taken after one ordinary step, so the count is compared from a game already running.
    const long long before = engineFrame.getStepCount();
    call(ads, GetParam().call);
    const Rect place = ads.layout(kWidth, kHeight).back().rect;
    for (int i = 0; i < 3; ++i) expectNear(meanOf(step(), place), {}, "nothing drawn while the picture is away");
    EXPECT_EQ(engineFrame.getStepCount(), before) << "the game played on";
    EXPECT_TRUE(engineFrame.isHoldingScene());

    // The file must be in place before the backend stops listing it as arriving, or the next step
    // would look for a picture that is not there.
    std::filesystem::copy_file(std::filesystem::path(QUILMORE_ASSET_DIR) / GetParam().picture,
                               folder / GetParam().picture);
    backend.arriving.clear();
    const engine::Image shown = step();
    expectNear(meanOf(shown, place), meanOverBlack(GetParam().picture), "the picture once it is in");
    // Checked on the very step that first shows the picture: the banner lets the count pass
    // `before`, the page keeps it there.
    EXPECT_EQ(engineFrame.getStepCount() > before, !GetParam().coversGame);
    // One wait begun and one ended, though three frames were held. The page's case expects the
    // same, so waiting for a picture ends even where the game stays held.
    EXPECT_EQ(backend.waits, (std::vector<bool>{true, false}));
    // The runtime was given a bare pointer to the fixture's renderer, so it is taken back before
    // teardown destroys that renderer.
    engine::Runtime::get().setRenderer(nullptr);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Ads, LatePictureTest,
                         ::testing::Values(LateCase{"MoreGamesPage", "moreApps", house::kMoreGamesPicture, true},
                                           LateCase{"Banner", "bannerAdTop", house::kBannerPicture, false}),
                         [](const auto& param) { return std::string(param.param.name); });
