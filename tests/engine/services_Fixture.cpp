#include "services_Fixture.h"

#include <fstream>
#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace services_test {

void ServicesTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("quilmore-services-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Assets::setRoot(folder_.string());
    engine::setLogSink([this](engine::LogPriority priority, const std::string& tag, const std::string& text) {
        logs.push_back({priority, tag, text});
    });
    engine::View::setDefaultFrameSize(engine::Size(768, 1024));
    engine::View* view = engine::View::create("services-test");
    view->setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
    engine::Runtime::get().setView(view);
}

void ServicesTest::TearDown() {
    engine::Runtime::reset();
    engine::Audio::setBackend(nullptr);
    engine::Settings::setObserver(nullptr);
    engine::Settings::setBackend(nullptr);
    engine::JavaBridge::setBackend(nullptr);
    engine::resetLogSink();
    engine::Assets::setRoot("");
    std::filesystem::remove_all(folder_);
}

void ServicesTest::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

void ServicesTest::writeFile(const std::string& name, const std::vector<unsigned char>& bytes) const {
    writeFile(name, std::string(bytes.begin(), bytes.end()));
}

std::vector<unsigned char> ServicesTest::pngBytes(int width, int height, unsigned char red) const {
    std::vector<unsigned char> pixels(std::size_t(width) * std::size_t(height) * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = red;
        pixels[i + 3] = 255;
    }
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<unsigned char>*>(context);
            out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

void ServicesTest::writePng(const std::string& name, int width, int height, unsigned char red) const {
    writeFile(name, pngBytes(width, height, red));
}

void ServicesTest::copyFont(const std::string& name) const {
    std::filesystem::copy_file(kLiberationSans, folder_ / name, std::filesystem::copy_options::overwrite_existing);
}

std::size_t ServicesTest::logCount(const std::string& tag) const {
    std::size_t count = 0;
    for (const auto& line : logs) count += line.tag == tag ? 1 : 0;
    return count;
}

engine::Scene* ServicesTest::runScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Runtime::get().runWithScene(scene);
    return scene;
}

void ServicesTest::frames(int count) {
    for (int i = 0; i < count; ++i) engine::Runtime::get().mainLoop(1.0f / 60.0f);
}

}  // namespace services_test
