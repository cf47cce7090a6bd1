// How fast the engine services do the work the game asks of them most: measuring label text,
// stepping a full particle system, loading a picture header and saving the settings file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"

namespace {

using namespace engine;

const char* kFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

std::filesystem::path scratchFolder() {
    auto folder = std::filesystem::temp_directory_path() / "quilmore-services-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

void LabelMeasure(benchmark::State& state) {
    const auto folder = scratchFolder();
    std::filesystem::copy_file(kFont, folder / "arial.ttf", std::filesystem::copy_options::overwrite_existing);
    Assets::setRoot(folder.string());
    Label* label = Label::createWithSystemFont("0", "arial.ttf", 30);
    label->retain();
    int value = 0;
    for (auto _ : state) {
        label->setString(std::to_string(value++ % 100) + "%");
        benchmark::DoNotOptimize(label->getContentSize());
    }
    label->release();
}
BENCHMARK(LabelMeasure);

// A full-screen celebration: 160 live particles stepped one frame at a time.
void ParticleFrame(benchmark::State& state) {
    ParticleConfig config;
    config.emissionRate = 70;
    config.maxParticles = 160;
    config.life = 1.6f;
    config.lifeVariance = 0.5f;
    config.speed = 60;
    config.angleVariance = 40;
    config.gravity = Vec2(0, -50);
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->retain();
    for (int i = 0; i < 600; ++i) system->update(1.0f / 60.0f);
    for (auto _ : state) system->update(1.0f / 60.0f);
    state.counters["particles"] = double(system->getParticleCount());
    system->release();
}
BENCHMARK(ParticleFrame);

void PictureLoad(benchmark::State& state) {
    const auto folder = scratchFolder();
    // A minimal 1 x 1 PNG.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 1,
                                 0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1f, 0x15, 0xc4, 0x89, 0, 0, 0, 13, 'I', 'D', 'A', 'T',
                                 0x78, 0x9c, 0x63, 0xf8, 0xff, 0xff, 0x3f, 0, 0x05, 0xfe, 0x02, 0xfe, 0xa7, 0x35, 0x81,
                                 0x84, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    std::ofstream(folder / "dot.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    Assets::setRoot(folder.string());
    TextureCache cache;
    if (!cache.addImage("dot.png")) state.SkipWithError("the picture did not load");
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.addImage("dot.png"));
        cache.removeAllTextures();
    }
}
BENCHMARK(PictureLoad);

// Dominated by the two flushes to disk that make a save crash-safe.
void SettingsSave(benchmark::State& state) {
    auto backend = createFileSettingsBackend((scratchFolder() / "settings.txt").string());
    std::map<std::string, int> values = {{"LevelnumberString", 12}, {"HintScore", 8}};
    for (auto _ : state) benchmark::DoNotOptimize(backend->save(values));
}
BENCHMARK(SettingsSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
