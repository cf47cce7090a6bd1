// The shipped font holds only the characters the game writes: every text any label or notice
// can show must have a glyph for each of its characters, in the texts' formats and in what play
// shows.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/PlayerNotice.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "level/LevelLayout.h"
#include "tests/support/Session.h"

namespace {

std::string formatted(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The texts with a character the game's font has no glyph for.
std::set<std::string> uncovered(const std::set<std::string>& texts) {
    const auto font = engine::Font::load("arial.ttf");
    if (!font) return {"(no font)"};
    std::set<std::string> missing;
    for (const std::string& text : texts) {
        std::vector<engine::PlacedGlyph> glyphs;
        font->placeLine(text, 30.0f, &glyphs);
        for (const engine::PlacedGlyph& placed : glyphs) {
            if (placed.glyph == 0) missing.insert(text);
        }
    }
    return missing;
}

void collectLabels(engine::Scene* scene, std::set<std::string>& texts) {
    if (!scene) return;
    scene->visitInDrawOrder([&texts](engine::Node& node) {
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) texts.insert(label->getString());
    });
}

// Frames played with every label's text taken after each.
void playCollecting(SimSession& session, double seconds, std::set<std::string>& texts) {
    for (int frame = 0; frame < int(seconds * 60.0); ++frame) {
        session.frame();
        collectLabels(session.runningScene(), texts);
    }
}

}  // namespace

// Catches a label format or a notice whose characters the shipped font lacks: the splash's and
// the loading screen's percentages, level numbers, the clock's minutes and seconds, and the
// notice that progress cannot be saved.
TEST(LabelTexts, EveryFormatAndNoticeTheGameWritesHasItsGlyphs) {
    auto session = startSession("SimpleLevel", {{"levelbgnumber", "1"}});
    std::set<std::string> texts{":"};
    std::istringstream notice(kNoSavingNotice);
    for (std::string line; std::getline(notice, line);) texts.insert(line);
    for (int percent = 0; percent <= 100; ++percent) {
        texts.insert(formatted("%d", percent));
        texts.insert(formatted("%d%%", percent));
        texts.insert(formatted("%3d%%", percent));
    }
    for (int level = 1; level <= kLevelCount; ++level) texts.insert(std::to_string(level));
    for (int minute = 0; minute <= 9; ++minute) texts.insert(formatted("%02d", minute));
    for (int second = 0; second <= 59; ++second) texts.insert(formatted("%02d", second));
    EXPECT_EQ(uncovered(texts), std::set<std::string>());
}

// Catches a label added or changed to show a character the shipped font lacks, on the screens a
// player passes: the splash, the menus, a level played to its end and the loading screen.
TEST(LabelTexts, WhatPlayShowsHasItsGlyphs) {
    std::set<std::string> texts;
    {
        auto session = startSession("");
        playCollecting(*session, 9.0, texts);
        for (const char* button : {"playButton", "playButton", "chapterCards[1]", "levelBoxes[1]"}) {
            ASSERT_TRUE(session->tapNode(button)) << button;
            playCollecting(*session, 2.0, texts);
        }
        playCollecting(*session, 100.0, texts);  // level 1 runs out of time
    }
    for (const char* level : {"8", "12"}) {  // against the opponent; rapid rush
        auto session = startSession("SimpleLevel", {{"levelbgnumber", level}});
        playCollecting(*session, 30.0, texts);
    }
    auto loading = startSession("loading_screen");
    playCollecting(*loading, 7.0, texts);
    EXPECT_GT(texts.size(), 60u);  // the clock and the percentages went by
    EXPECT_EQ(uncovered(texts), std::set<std::string>());
}
