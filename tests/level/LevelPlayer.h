// A small player for the play layer's tests: starts one level in a simulator session, taps
// design points, finds differences where the layout table puts them, and reads the layer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "level/LevelLayout.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"
#include "tools/sim/SimSession.h"

using GameStateSets = std::vector<std::pair<std::string, std::string>>;

// Which copy of the picture a tap aims at: marker A (Mark_Icon_Up) or marker B (Mark_Icon_Down).
enum class Copy { A, B };

class LevelPlayer {
public:
    explicit LevelPlayer(int levelNumber, GameStateSets sets = {}, std::string settingsFile = "") {
        SimOptions options;
        options.assets = QUILMORE_ASSET_DIR;
        options.startClass = "SimpleLevel";
        options.settingsFile = std::move(settingsFile);
        options.sets = std::move(sets);
        options.sets.insert(options.sets.begin(), {"levelbgnumber", std::to_string(levelNumber)});
        session_ = std::make_unique<SimSession>(options);
        std::string error;
        started_ = session_->start(&error);
        EXPECT_TRUE(started_) << error;
        levelNumber_ = levelNumber;
    }

    SimSession& session() { return *session_; }

    // The running play layer (the first level's, or a retry's); nullptr when another screen runs.
    SimpleLevel* level() const {
        engine::Scene* scene = session_->runningScene();
        if (!scene || scene->getChildren().empty()) {
            return nullptr;
        }
        return dynamic_cast<SimpleLevel*>(scene->getChildren().front());
    }
    SimpleLevel& play() const {
        SimpleLevel* layer = level();
        EXPECT_NE(layer, nullptr);
        return *layer;
    }

    void wait(double seconds) { session_->wait(seconds); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            session_->frame();
        }
    }
    void tap(const engine::Vec2& point) { session_->tap(point.x, point.y); }
    void tapNode(const std::string& name) { EXPECT_TRUE(session_->tapNode(name)) << name; }
    void back() { session_->back(); }

    // Where the table puts a marker of difference i, in design points (with its offset).
    engine::Vec2 markerPoint(int i, Copy copy) const {
        const DifferenceLayout& d = levelLayoutFor(levelNumber_)->differences[i - 1];
        const LayoutPoint& point = copy == Copy::A ? d.a : d.b;
        return {float(point.x + d.dx), float(point.y)};
    }
    // Taps difference i where the layer has its marker now (rapid rush brings late ones in).
    void find(int i, Copy copy = Copy::A) {
        const engine::Sprite* marker = copy == Copy::A ? play().Mark_Icon_Up[i] : play().Mark_Icon_Down[i];
        tap(marker->getPosition());
    }
    bool isFound(int i) const { return level()->Mark_Icon_Down[i]->isVisible(); }

    // Runs frames until play opens (at most a few seconds of intro).
    void openPlay() {
        for (int frame = 0; frame < 600 && levelscenevar != 0; ++frame) {
            session_->frame();
        }
        ASSERT_EQ(levelscenevar, 0) << "play never opened";
    }

    // A point on the picture that hits no marker and no button: a wrong touch.
    engine::Vec2 emptySpot() const {
        const SimpleLevel& layer = play();
        for (float y = 150; y < 900; y += 17) {
            for (float x = 40; x < 740; x += 23) {
                const engine::Vec2 point(x, y);
                bool clear = layer.levelbg->getBoundingBox().containsPoint(point);
                for (int i = 1; clear && i <= 7; ++i) {
                    clear = !layer.Mark_Icon_Up[i]->getBoundingBox().containsPoint(point) &&
                            !layer.Mark_Icon_Down[i]->getBoundingBox().containsPoint(point);
                }
                if (clear) {
                    return point;
                }
            }
        }
        ADD_FAILURE() << "no empty spot on the picture";
        return {};
    }

    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const auto& event : session_->events("effect")) {
            if (event["op"] == "play") {
                files.push_back(event["file"]);
            }
        }
        return files;
    }
    int timesPlayed(const std::string& file) const {
        int count = 0;
        for (const std::string& played : effectsPlayed()) {
            count += played == file;
        }
        return count;
    }
    std::vector<std::string> overlays() const {
        std::vector<std::string> names;
        for (const auto& event : session_->events("overlay")) {
            names.push_back(event["name"]);
        }
        return names;
    }
    std::vector<int> storedValues(const std::string& key) const {
        std::vector<int> values;
        for (const auto& event : session_->events("store")) {
            if (event["op"] == "set" && event["key"] == key) {
                values.push_back(event["value"]);
            }
        }
        return values;
    }
    // Nodes of the running scene with that name, visible or not.
    int countNodes(const std::string& name) const {
        int count = 0;
        session_->runningScene()->visitInDrawOrder([&](engine::Node& node) { count += node.getName() == name; });
        return count;
    }
    int countAllNodes() const {
        int count = 0;
        session_->runningScene()->visitInDrawOrder([&](engine::Node&) { ++count; });
        return count;
    }

private:
    std::unique_ptr<SimSession> session_;
    bool started_ = false;
    int levelNumber_ = 0;
};

// The picture a sprite shows ("" for none).
inline std::string pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->getFileName() : std::string();
}
