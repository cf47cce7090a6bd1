// The sounds are playable MP3 files of the right shape and length, and the particle files
// carry every key of the engine's format with the right type.
#include "AssetFiles.h"
#include "AssetList.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

using namespace assettest;

namespace {

struct Mp3 {
    bool valid = false;
    std::string problem;
    int sampleRate = 0;
    bool mono = true;
    double seconds = 0;
    std::string firstFrame;
};

// Walks the file frame by frame; any byte that is not part of a Layer III frame (an ID3
// tag, junk, a cut-off frame) makes it invalid.
Mp3 parseMp3(const std::vector<unsigned char>& b) {
    static const int rates1[] = {44100, 48000, 32000}, rates2[] = {22050, 24000, 16000};
    static const int kbps1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kbps2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    Mp3 m;
    std::size_t at = 0;
    double samples = 0;
    while (at < b.size()) {
        if (at + 4 > b.size() || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) {
            m.problem = "no frame at byte " + std::to_string(at);
            return m;
        }
        const int version = (b[at + 1] >> 3) & 3, layer = (b[at + 1] >> 1) & 3;
        const int bitrate = b[at + 2] >> 4, rate = (b[at + 2] >> 2) & 3, padding = (b[at + 2] >> 1) & 1;
        if (layer != 1 || (version != 3 && version != 2) || bitrate == 0 || bitrate == 15 || rate == 3) {
            m.problem = "not a Layer III frame at byte " + std::to_string(at);
            return m;
        }
        const bool mpeg1 = version == 3;
        const int hz = mpeg1 ? rates1[rate] : rates2[rate];
        const int kbps = mpeg1 ? kbps1[bitrate] : kbps2[bitrate];
        if (m.sampleRate && m.sampleRate != hz) {
            m.problem = "sample rate changes";
            return m;
        }
        m.sampleRate = hz;
        m.mono = m.mono && (b[at + 3] >> 6) == 3;
        const std::size_t length = std::size_t((mpeg1 ? 144 : 72) * kbps * 1000 / hz + padding);
        if (at == 0) m.firstFrame.assign(b.begin(), b.begin() + std::ptrdiff_t(std::min(length, b.size())));
        samples += mpeg1 ? 1152 : 576;
        at += length;
    }
    if (at != b.size()) {
        m.problem = "the last frame is cut off";
        return m;
    }
    m.seconds = samples / m.sampleRate;
    m.valid = true;
    return m;
}

// The key, type and text of each entry of a flat property list dictionary.
struct Entry {
    std::string key, type, value;
};

std::vector<Entry> plistEntries(const std::string& text) {
    std::vector<Entry> entries;
    for (std::size_t at = text.find("<key>"); at != std::string::npos; at = text.find("<key>", at)) {
        Entry e;
        const std::size_t keyEnd = text.find("</key>", at);
        if (keyEnd == std::string::npos) break;
        e.key = text.substr(at + 5, keyEnd - at - 5);
        const std::size_t open = text.find('<', keyEnd + 6), openEnd = text.find('>', open);
        if (open == std::string::npos || openEnd == std::string::npos) break;
        e.type = text.substr(open + 1, openEnd - open - 1);
        const std::size_t close = text.find("</" + e.type + ">", openEnd);
        if (close == std::string::npos) break;
        e.value = text.substr(openEnd + 1, close - openEnd - 1);
        entries.push_back(e);
        at = close;
    }
    return entries;
}

}  // namespace

// Each sound decodes as plain mono MP3 at a rate the game's mixer plays, lasts no longer
// than its use needs, and the looping ones carry the encoder's gapless information.
TEST(Sounds, EverySoundIsAShortMonoMp3) {
    for (const auto& asset : assetlist::all()) {
        if (asset.kind != assetlist::Kind::Sound) continue;
        const Mp3 m = parseMp3(readAsset(asset.name));
        ASSERT_TRUE(m.valid) << asset.name << ": " << m.problem;
        EXPECT_TRUE(m.mono) << asset.name;
        EXPECT_TRUE(m.sampleRate == 44100 || m.sampleRate == 22050) << asset.name;
        if (asset.name == "Raze-Vevedor.mp3") {
            EXPECT_GE(m.seconds, 30.0) << "the background loop is too short";
        } else if (asset.name == "NFF-clock-tick.mp3") {
            EXPECT_GE(m.seconds, 0.9);
            EXPECT_LE(m.seconds, 2.5);
        } else {
            EXPECT_GE(m.seconds, 0.05) << asset.name;
            EXPECT_LE(m.seconds, 3.0) << asset.name;
        }
    }
    for (const char* loop : {"Raze-Vevedor.mp3", "NFF-clock-tick.mp3"}) {
        const Mp3 m = parseMp3(readAsset(loop));
        const bool tagged = m.firstFrame.find("Info") != std::string::npos || m.firstFrame.find("Xing") != std::string::npos;
        EXPECT_TRUE(tagged && m.firstFrame.find("LAME") != std::string::npos) << loop << " has no gapless information";
    }
}

// A particle file with a missing key, a key of the wrong type or a texture that is not
// generated leaves the engine's loader with a broken effect.
TEST(Particles, EveryEffectCarriesEveryKeyOfTheFormat) {
    const std::map<std::string, std::string> keys = {
        {"duration", "real"}, {"emissionRate", "real"}, {"maxParticles", "integer"},
        {"particleLifespan", "real"}, {"particleLifespanVariance", "real"}, {"speed", "real"},
        {"speedVariance", "real"}, {"angle", "real"}, {"angleVariance", "real"}, {"gravityx", "real"},
        {"gravityy", "real"}, {"startParticleSize", "real"}, {"startParticleSizeVariance", "real"},
        {"finishParticleSize", "real"}, {"startColorRed", "real"}, {"startColorGreen", "real"},
        {"startColorBlue", "real"}, {"startColorAlpha", "real"}, {"finishColorRed", "real"},
        {"finishColorGreen", "real"}, {"finishColorBlue", "real"}, {"finishColorAlpha", "real"},
        {"sourcePositionVariancex", "real"}, {"sourcePositionVariancey", "real"}, {"textureFileName", "string"},
    };
    // Endless effects follow or mark something until the game hides them; the find burst
    // lasts one second; the success sparkle ends by itself.
    const std::map<std::string, double> durations = {
        {"hiddenobjectfindgame.plist", 1.0}, {"Move_Particle_star.plist", -1}, {"Move_Particlered.plist", -1},
        {"doneParticles.plist", -1}, {"indication_particle.plist", -1}, {"successSparkle_fullScreen.plist", 3.0},
    };
    for (const auto& [name, duration] : durations) {
        const std::vector<unsigned char> bytes = readAsset(name);
        const std::string text(bytes.begin(), bytes.end());
        SCOPED_TRACE(name);
        EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
        EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
        EXPECT_NE(text.find("</dict>\n</plist>"), std::string::npos);
        std::map<std::string, std::string> values;
        for (const Entry& e : plistEntries(text)) {
            const auto k = keys.find(e.key);
            ASSERT_NE(k, keys.end()) << "unknown key " << e.key;
            EXPECT_EQ(k->second, e.type) << e.key;
            values[e.key] = e.value;
        }
        EXPECT_EQ(values.size(), keys.size());
        EXPECT_DOUBLE_EQ(std::stod(values["duration"]), duration);
        for (const char* colour : {"startColorRed", "startColorAlpha", "finishColorGreen", "finishColorAlpha"}) {
            EXPECT_GE(std::stod(values[colour]), 0.0);
            EXPECT_LE(std::stod(values[colour]), 1.0);
        }
        EXPECT_GT(std::stoi(values["maxParticles"]), 0);
        EXPECT_TRUE(assetExists(values["textureFileName"])) << values["textureFileName"];
    }
    // Placed at the window's centre at half scale, the sparkle must reach every edge.
    const std::vector<unsigned char> bytes = readAsset("successSparkle_fullScreen.plist");
    for (const Entry& e : plistEntries(std::string(bytes.begin(), bytes.end()))) {
        if (e.key == "sourcePositionVariancex") {
            EXPECT_GE(std::stod(e.value) * 0.5, 384.0);
        }
        if (e.key == "sourcePositionVariancey") {
            EXPECT_GE(std::stod(e.value) * 0.5, 512.0);
        }
    }
}
