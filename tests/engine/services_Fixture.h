// Shared set-up of the service tests: a scratch asset folder with small pictures, fonts and
// files written on demand, captured log lines, and a clean runtime afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace services_test {

inline constexpr const char* kLiberationSans = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

struct LogLine {
    engine::LogPriority priority;
    std::string tag;
    std::string text;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path path(const std::string& name) const { return folder_ / name; }
    void writeFile(const std::string& name, const std::string& bytes) const;
    void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) const;
    // A w x h RGBA picture whose every pixel is (r, 0, 0, 255).
    void writePng(const std::string& name, int width, int height, unsigned char red = 200) const;
    std::vector<unsigned char> pngBytes(int width, int height, unsigned char red = 200) const;
    // A w x h picture of these RGBA pixels, top row first.
    std::vector<unsigned char> pngBytes(int width, int height, const std::vector<unsigned char>& rgba) const;
    // A w x h picture with a two-colour palette; padding adds a text chunk of that many bytes
    // before the pixel data.
    std::vector<unsigned char> palettedPngBytes(int width, int height, std::size_t padding = 0) const;
    void copyFont(const std::string& name) const;

    std::size_t logCount(const std::string& tag) const;

    // A running scene to add nodes to; frames of 1/60 s.
    engine::Scene* runScene();
    static void frames(int count);

    std::vector<LogLine> logs;

private:
    std::filesystem::path folder_;
};

}  // namespace services_test
