// The script language and the trace: malformed lines, event shapes, timing, the Java side's
// answers, overlays and the end of a run.
#include <gtest/gtest.h>

#include "tests/sim/SimRun.h"

namespace {

bool hasEvent(const SimRun& run, const std::string& ev, const nlohmann::ordered_json& fields) {
    for (const auto& event : run.only(ev)) {
        bool all = true;
        for (const auto& [key, value] : fields.items()) {
            all = all && event.contains(key) && event[key] == value;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Catches a malformed line that is run, skipped, reported on the wrong line, or followed by
// more of the script.
TEST(SimScript, MalformedLinesStopTheRunWithAnError) {
    const char* const malformed[] = {
        "wait", "wait x", "wait -1", "wait 1 2", "wait 100000", "wait nan", "tap 1", "tap 1 y", "tap 1 2 3",
        "down", "move 1", "up a b", "key", "key menu", "background now", "dump all", "java",
        "java-missing", "java-missing a b", "tapnode", "tapnode NoSuchNode", "jump 3", "down 1 2 10",
        "move 1 2 -1", "up 1 2 1.5", "down 1 2 3 4", "wheel", "wheel 1 2", "wheel 1 2 x", "wheel 1 2 101",
        "wheel 1 2 3 4",
    };
    for (const char* line : malformed) {
        const SimRun run = simulate({}, std::string("# a comment\n\n  wait 0.1\n") + line + "\ndump\n");
        EXPECT_EQ(run.code, 2) << line;
        ASSERT_FALSE(run.events.empty()) << line;
        const auto& last = run.events.back();
        EXPECT_EQ(last["ev"], "error") << line;
        EXPECT_EQ(last["line"], 4) << line;
        EXPECT_EQ(last["text"], line);
        EXPECT_TRUE(run.only("dump").empty()) << line;
    }
}

// Catches events whose first keys are not t and ev, or whose time is not the virtual clock
// rounded to whole frames.
TEST(SimScript, EveryEventStartsWithTimeAndKind) {
    const SimRun run = simulate({}, "wait 0.5\ntap 10 10\nwait 0.26\nbackground\nwait 1\nforeground\ndump\n");
    ASSERT_EQ(run.code, 0);
    for (const auto& event : run.events) {
        ASSERT_GE(event.size(), 2u);
        EXPECT_EQ(event.begin().key(), "t");
        EXPECT_EQ(std::next(event.begin()).key(), "ev");
    }
    EXPECT_TRUE(hasEvent(run, "director", {{"t", 0.783}, {"op", "stopAnimation"}})) << "0.26 s is 16 frames";
    EXPECT_TRUE(hasEvent(run, "director", {{"t", 1.783}, {"op", "startAnimation"}}));
    EXPECT_EQ(run.only("dump").at(0)["t"], 1.783);
}

// Catches an event with a missing, extra or misordered field.
TEST(SimScript, EventsHaveTheirFieldsInOrder) {
    const SimRun run = simulate({"--start", "SimpleLevel"},
                                "wait 0.6\ntapnode Hint_Bulb\nwait 0.5\ntap 161.999298 723.830933\nwait 0.5\nkey back\n");
    ASSERT_EQ(run.code, 0);
    struct Shape {
        const char* ev;
        const char* op;  // "" for events without an op
        std::vector<std::string> keys;
    };
    const Shape shapes[] = {
        {"log", "", {"t", "ev", "tag", "text"}},
        {"scene", "", {"t", "ev", "name"}},
        {"music", "play", {"t", "ev", "op", "file", "loop"}},
        {"music", "volume", {"t", "ev", "op", "value"}},
        {"music", "pause", {"t", "ev", "op"}},
        {"effect", "play", {"t", "ev", "op", "file", "loop", "id"}},
        {"effect", "volume", {"t", "ev", "op", "value"}},
        {"store", "set", {"t", "ev", "op", "key", "value"}},
        {"store", "flush", {"t", "ev", "op"}},
        {"director", "pause", {"t", "ev", "op"}},
        {"overlay", "", {"t", "ev", "name"}},
    };
    for (const Shape& shape : shapes) {
        const nlohmann::ordered_json* found = nullptr;
        for (const auto& event : run.events) {
            if (!found && event["ev"] == shape.ev && (*shape.op == '\0' || event["op"] == shape.op)) {
                found = &event;
            }
        }
        ASSERT_NE(found, nullptr) << shape.ev << " " << shape.op;
        std::vector<std::string> keys;
        for (const auto& item : found->items()) {
            keys.push_back(item.key());
        }
        EXPECT_EQ(keys, shape.keys) << shape.ev << " " << shape.op;
    }
}

// Catches Java answers that arrive after the first screen's set-up, missing methods that are
// still called, and trace fields of the wrong shape.
TEST(SimScript, JavaAnswersAndMissingMethods) {
    const SimRun run = simulate({"--start", "MainScene"},
                                "java bannerHeight 100\njava isIconLoaded YES\njava-missing moreApps\n"
                                "wait 1\ntapnode moreGamesButton\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto calls = run.only("java");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), (nlohmann::ordered_json{{"t", 0.0}, {"ev", "java"}, {"method", "bannerHeight"},
                                                     {"sig", "()Ljava/lang/String;"}, {"args", nlohmann::ordered_json::array()},
                                                     {"result", "100"}}));
    EXPECT_TRUE(hasEvent(run, "java", {{"method", "isIconLoaded"}, {"result", "YES"}}));
    EXPECT_TRUE(hasEvent(run, "java-missing", {{"method", "moreApps"}, {"sig", "()V"}}));
    EXPECT_FALSE(hasEvent(run, "java", {{"method", "moreApps"}}));
    EXPECT_TRUE(hasEvent(run, "java", {{"method", "showIconAd"}, {"sig", "(IIII)V"}}));

    // A later answer is read from then on, as the rest of the line after one blank.
    const SimRun later = simulate({"--start", "MainScene"}, "wait 0.5\njava bannerHeight  7\nwait 1\n");
    EXPECT_TRUE(hasEvent(later, "java", {{"t", 0.0}, {"method", "bannerHeight"}, {"result", "0"}}));
    EXPECT_TRUE(hasEvent(later, "java", {{"t", 1.0}, {"method", "bannerHeight"}, {"result", " 7"}}));
}

// Catches a missing or repeated overlay event, or one stamped with another frame's time.
TEST(SimScript, OverlayIsReportedOnceWhenAdded) {
    const SimRun run = simulate({"--start", "SimpleLevel"}, "wait 0.6\nkey back\nwait 1\nkey back\nwait 1\n");
    ASSERT_EQ(run.code, 0);
    const auto overlays = run.only("overlay");
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0]["name"], "Exit_PopUp_Ad_View");
    EXPECT_EQ(overlays[0]["t"], 0.6);
}

// Catches a game's request to end that does not end the run with exit code 0.
TEST(SimScript, TheGameEndingEndsTheRun) {
    const SimRun run = simulate({"--start", "MainScene"}, "wait 0.5\nkey back\nwait 1\ndump\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(hasEvent(run, "director", {{"op", "end"}}));
    EXPECT_TRUE(run.only("dump").empty());
}

// Catches a dump missing one of its fields, a level block on a screen that is not play, or a
// node list without names, paths and boxes.
TEST(SimScript, DumpShowsSceneStateLevelAndNodes) {
    const SimRun menu = simulate({"--start", "MainScene"}, "dump\n");
    const auto menuDump = menu.only("dump").at(0);
    EXPECT_EQ(menuDump["scene"], "MainScene");
    EXPECT_TRUE(menuDump["level"].is_null());

    const SimRun play = simulate({"--start", "SimpleLevel"}, "wait 0.6\ndump\n");
    const auto dump = play.only("dump").at(0);
    EXPECT_EQ(dump["scene"], "SimpleLevel");
    EXPECT_EQ(dump["state"].size(), 16u);
    EXPECT_EQ(dump["level"]["hintshown"].size(), 8u);
    EXPECT_EQ(dump["level"]["minute"], 1);
    const auto& nodes = dump["nodes"];
    ASSERT_FALSE(nodes.empty());
    EXPECT_EQ(nodes[0]["path"], "SimpleLevel");
    bool sawMarker = false;
    for (const auto& node : nodes) {
        for (const char* key : {"name", "path", "file", "text", "x", "y", "box", "scaleX", "scaleY", "rotation",
                                "opacity", "visible", "z"}) {
            ASSERT_TRUE(node.contains(key)) << key << " in " << node["path"];
        }
        if (node["path"] == "SimpleLevel/Mark_Icon_Up[3]") {
            sawMarker = true;
            EXPECT_EQ(node["visible"], false) << "a hidden difference marker";
        }
    }
    EXPECT_TRUE(sawMarker);
}

// Catches design points mapped onto a device frame other than the one the engine maps back:
// on a larger frame the same tap must still hit the same button.
TEST(SimScript, TapsAreDesignPointsOnAnyFrame) {
    for (const char* frame : {"768x1024", "1080x1920", "600x800"}) {
        const SimRun run = simulate({"--frame", frame, "--start", "MainScene"}, "wait 1\ntapnode playButton\nwait 1\n");
        ASSERT_EQ(run.code, 0) << frame;
        ASSERT_EQ(run.only("scene").size(), 2u) << frame;
        EXPECT_EQ(run.only("scene")[1]["name"], "ChapterScene") << frame;
    }
}

// Catches anything in the run that is not decided by the script, the options and the seed.
TEST(SimScript, SameRunGivesTheSameTraceByteForByte) {
    const std::string script = "wait 8.7\ntap 367 118.2\nwait 0.6\ntapnode playButton\nwait 0.3\n"
                               "tapnode chapterCards[1]\nwait 0.3\ntap 130 550\nwait 0.6\ntap 300 300\n"
                               "wait 1\ntap 161.999298 723.830933\nwait 2\ndump\n";
    const SimRun first = simulate({"--seed", "7"}, script);
    const SimRun second = simulate({"--seed", "7"}, script);
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.only("scene").back()["name"], "SimpleLevel");

    // Another seed may change what randomness picks, never the flow of screens.
    const SimRun other = simulate({"--seed", "8"}, script);
    ASSERT_EQ(other.code, 0);
    EXPECT_EQ(other.only("scene"), first.only("scene"));
    EXPECT_EQ(other.only("java"), first.only("java"));
}
