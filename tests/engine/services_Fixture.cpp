/*
 * Gives each service test a private folder of assets, a captured log and a view, then takes them
 * all away again. Setting up points the assets at the folder and the log at the fixture's list, so
 * files written by a test are what the engine's loaders find. PNG files are either encoded by the
 * stb writer from RGBA pixels or put together chunk by chunk when a palette is needed. Frames
 * advance only when a test asks for them.
 */
#include "services_Fixture.h"

#include <fstream>
#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace services_test {

void ServicesTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test processes that run at the same time out of each other's
    // files.
    folder_ = std::filesystem::temp_directory_path() /
              ("quilmore-services-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Assets::setRoot(folder_.string());
    // The sink holds a pointer to this fixture, so it must be reset before the fixture is
    // destroyed.
    engine::setLogSink([this](engine::LogPriority priority, const std::string& tag, const std::string& text) {
        logs.push_back({priority, tag, text});
    });
    // Frame and design size are equal, so one device pixel is one world unit.
    engine::View::setDefaultFrameSize(engine::Size(768, 1024));
    engine::View* view = engine::View::create("services-test");
    view->setDesignResolutionSize(768, 1024, engine::FitPolicy::ExactFit);
    engine::Runtime::get().setView(view);
}

void ServicesTest::TearDown() {
    // The runtime goes first: nodes leaving with it may still play sounds, save settings or log,
    // and need those services in place.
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
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // loader asks for them.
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
    return pngBytes(width, height, pixels);
}

std::vector<unsigned char> ServicesTest::pngBytes(int width, int height,
                                                  const std::vector<unsigned char>& pixels) const {
    std::vector<unsigned char> png;
    // The writer hands over its output through the callback, which appends to the vector passed as
    // context.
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

namespace {

std::uint32_t crc32(const unsigned char* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Most significant byte first, as PNG and zlib expect: 258 becomes 0, 0, 1, 2.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length counts the data alone, while the checksum covers the four type letters as well.
void chunk(std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, crc32(body.data(), body.size()));
}

}  // namespace

// Every pixel is index 1, the blue entry. The block's length field has 16 bits, so height * (width
// + 1) must not exceed 65535.
std::vector<unsigned char> ServicesTest::palettedPngBytes(int width, int height, std::size_t padding) const {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices
    chunk(png, "IHDR", header);
    // Sits before the palette, so it pushes the palette and pixels back by padding + 12 bytes.
    if (padding > 0) chunk(png, "tEXt", std::vector<unsigned char>(padding, 'x'));
    chunk(png, "PLTE", {255, 0, 0, 0, 0, 255});
    // Rows of filter byte 0 and index 1, in one stored (uncompressed) deflate block.
    std::vector<unsigned char> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), std::size_t(width), 1);
    }
    // The length is stored low byte first, then its complement: a 3 by 2 picture has 8 raw bytes,
    // giving 8, 0, 0xF7, 0xFF.
    std::vector<unsigned char> zlib = {0x78, 0x01, 0x01, std::uint8_t(raw.size()), std::uint8_t(raw.size() >> 8),
                                       std::uint8_t(~raw.size()), std::uint8_t(~raw.size() >> 8)};
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    // Adler-32 of the uncompressed rows: bytes 0, 1 give a = 2 and b = 3, stored as 0x00030002.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(zlib, (b << 16) | a);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", {});
    return png;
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
    // A fixed step keeps results independent of the machine's speed; 60 frames pass one second.
    for (int i = 0; i < count; ++i) engine::Runtime::get().step(1.0f / 60.0f);
}

}  // namespace services_test
