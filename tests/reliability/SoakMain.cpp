// quilmore-soak: the random player for as long as asked, printing the peak node count and heap
// of every simulated hour. Exits 1 on any error event or when either grows from hour to hour.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Numbers.h"
#include "tests/reliability/RandomPlayer.h"

int main(int argc, char** argv) {
    double seconds = 600;
    std::uint32_t seed = 1;
    // Options are read as name and number pairs, and a last word without a partner is not looked
    // at. Of --hours and --minutes the later one wins: --hours 2 --minutes 30 plays 1800 s.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const auto value = engine::readNumber<double>(argv[i + 1]);
        if (!value || *value < 0) {
            std::fprintf(stderr, "usage: quilmore-soak [--hours H | --minutes M] [--seed N]\n");
            return 2;
        }
        if (option == "--hours") seconds = *value * 3600;
        else if (option == "--minutes") seconds = *value * 60;
        else if (option == "--seed") seed = std::uint32_t(*value);
    }
    const std::string settings = (std::filesystem::temp_directory_path() / ("quilmore-soak-" + std::to_string(seed) + ".txt")).string();
    // Progress left by an earlier soak with this seed would change what the player meets, so the
    // file is removed before the start. Soaks running side by side need different seeds, since the
    // seed names the file.
    std::filesystem::remove(settings);
    // Progress goes to stderr, which leaves stdout with the summary alone.
    const SoakReport report = soak(seed, seconds, settings, [](const SoakSample& sample) {
        std::fprintf(stderr, "%8.0f s  nodes %5zu  heap %9zu\n", sample.seconds, sample.nodes, sample.heapBytes);
    });
    std::filesystem::remove(settings);
    std::printf("simulated %.0f s in %zu runs: %zu levels won, %zu lost\n", seconds, report.runs, report.levelsWon, report.levelsLost);
    int levels = 0;
    for (int count : report.levelsPlayed) levels += count > 0 ? 1 : 0;
    std::printf("levels played: %d of 50; screens:", levels);
    for (const auto& scene : report.scenes) std::printf(" %s", scene.c_str());
    std::printf("\nhour  peak nodes  peak heap (bytes)\n");
    for (std::size_t hour = 0; hour < report.hourPeaks.size(); ++hour)
        std::printf("%4zu  %10zu  %17zu\n", hour + 1, report.hourPeaks[hour].nodes, report.hourPeaks[hour].heapBytes);
    for (const auto& error : report.errors) std::printf("error: %s\n", error.c_str());
    const std::string verdict = soakVerdict(report);
    std::printf("%s\n", verdict.empty() ? "flat, no errors" : verdict.c_str());
    // Any verdict text exits 1, including "too short to judge", which --minutes 0 gives because no
    // sample is taken.
    return verdict.empty() ? 0 : 1;
}
