/*
 * Turns the running game into JSON: the game state, the level being played and the nodes of the
 * scene on show. dumpShownScene joins these parts; it takes the scene from shownScene and that
 * scene's content layer from contentLayerOf, and the level is looked up on that layer. A missing
 * scene, level or daily puzzle gives null or empty values instead of a failure. Coordinates and
 * other fractional values pass through roundForTrace, and screenBox works out where a node
 * appears.
 */
#include "inspect/SimDump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "inspect/SimTrace.h"
#include "level/DailyPuzzle.h"
#include "level/SimpleLevel.h"
#include "state/GameStateFields.h"

namespace {

using nlohmann::ordered_json;

// Applied with std::visit to a game state value. The bool overload keeps flags as true or false;
// without it a bool would be promoted to int and written as 0 or 1.
struct ValueToJson {
    ordered_json operator()(int value) const { return value; }
    ordered_json operator()(float value) const { return roundForTrace(value); }
    ordered_json operator()(bool value) const { return value; }
    ordered_json operator()(const engine::Size& size) const {
        return ordered_json::array({roundForTrace(size.width), roundForTrace(size.height)});
    }
};

// Names from the scene's child down to the node, joined by '/'.
std::string pathOf(const engine::Node& node) {
    std::vector<const engine::Node*> chain;
    // The walk stops at the node without a parent, so the root's name is left out and the root's
    // own path is empty. Siblings with the same name get the same path.
    for (const engine::Node* n = &node; n && n->getParent(); n = n->getParent()) {
        chain.push_back(n);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->getName();
    }
    return path;
}

ordered_json fileOf(engine::Node& node) {
    const engine::Sprite* sprite = node.asSprite();
    // A progress bar's picture belongs to the sprite inside it, so that one is asked for the file
    // name.
    if (engine::ProgressBar* bar = node.asProgressBar()) {
        sprite = bar->getSprite();
    }
    if (!sprite || sprite->getFileName().empty()) {
        return nullptr;
    }
    return sprite->getFileName();
}

ordered_json textOf(engine::Node& node) {
    if (engine::Label* label = node.asLabel()) {
        return label->getString();
    }
    return nullptr;
}

// x and y are the node's own position as set on it, while box is the area screenBox finds, with
// any views applied.
ordered_json describe(engine::Node& node) {
    const engine::Rect box = screenBox(node);
    ordered_json entry = {
        {"name", node.getName()},
        {"path", pathOf(node)},
        {"file", fileOf(node)},
        {"text", textOf(node)},
        {"x", roundForTrace(node.getPositionX())},
        {"y", roundForTrace(node.getPositionY())},
        {"box", ordered_json::array({roundForTrace(box.origin.x), roundForTrace(box.origin.y),
                                     roundForTrace(box.size.width), roundForTrace(box.size.height)})},
        {"scaleX", roundForTrace(node.getScaleX())},
        {"scaleY", roundForTrace(node.getScaleY())},
        {"rotation", roundForTrace(node.getRotation())},
        {"opacity", node.getOpacity()},
        {"visible", node.isVisibleOnScreen()},
        {"z", node.getLocalZOrder()},
    };
    // The percent key exists for progress bars only; readers must not expect it on other nodes.
    if (engine::ProgressBar* bar = node.asProgressBar()) {
        entry["percent"] = roundForTrace(bar->getPercentage());
    }
    return entry;
}

}  // namespace

namespace {

// The part of a that lies in b; false when nothing does.
bool intersect(const engine::Rect& a, const engine::Rect& b, engine::Rect* out) {
    const float left = std::max(a.getMinX(), b.getMinX()), right = std::min(a.getMaxX(), b.getMaxX());
    const float bottom = std::max(a.getMinY(), b.getMinY()), top = std::min(a.getMaxY(), b.getMaxY());
    // Edges that only touch still count: spans 0 to 10 and 10 to 20 meet in a part of width 0. A
    // node without size inside a clip therefore counts as shown.
    if (left > right || bottom > top) {
        return false;
    }
    *out = engine::Rect(left, bottom, right - left, top - bottom);
    return true;
}

// The smallest rectangle around both, including any gap: spans 0 to 10 and 30 to 40 give 0 to 40.
engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.getMinX(), b.getMinX()), bottom = std::min(a.getMinY(), b.getMinY());
    return engine::Rect(left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left,
                        std::max(a.getMaxY(), b.getMaxY()) - bottom);
}

}  // namespace

// A node drawn through views (the zoomed picture) is where its views show it: the parts
// that fall inside their clips, together; none shown, a point where it would be as placed.
engine::Rect screenBox(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Rect content(0.0f, 0.0f, size.width, size.height);
    const engine::Node* viewed = &node;
    // The search starts at the node itself and ends at the nearest one that has views; an empty
    // list of views counts as none.
    while (viewed && !(viewed->getViews() && !viewed->getViews()->empty())) {
        viewed = viewed->getParent();
    }
    if (!viewed || !viewed->getParent()) {
        return node.getNodeToWorldTransform().applyToRect(content);
    }
    const engine::Transform parentWorld = viewed->getParent()->getNodeToWorldTransform();
    // Views and their clips are applied in the space of the viewed node's parent, so the node's
    // world transform is first brought back into that space. The result returns to world space at
    // the end.
    const engine::Transform inParent = parentWorld.inverse() * node.getNodeToWorldTransform();
    const engine::Rect placed = inParent.applyToRect(content);
    bool any = false;
    engine::Rect shown;
    for (const engine::NodeView& view : *viewed->getViews()) {
        engine::Rect part;
        if (intersect(view.transform.applyToRect(placed), view.clip, &part)) {
            // The first part is taken as it is; uniting it with the starting rectangle would
            // stretch the box to cover that one too.
            shown = any ? unite(shown, part) : part;
            any = true;
        }
    }
    if (!any) {
        shown = engine::Rect(placed.getMidX(), placed.getMidY(), 0.0f, 0.0f);
    }
    return parentWorld.applyToRect(shown);
}

ordered_json dumpGameState() {
    ordered_json state = ordered_json::object();
    for (const std::string& name : gameStateNames()) {
        // The result is dereferenced without a check, so each name that gameStateNames lists must
        // be one that readGameState can read.
        state[name] = std::visit(ValueToJson{}, *readGameState(name));
    }
    return state;
}

// Today's puzzle being played: its date, scene and the seven candidates chosen; null otherwise.
ordered_json dumpDaily() {
    const DailyPuzzle* daily = runningDailyPuzzle();
    if (!daily) {
        return nullptr;
    }
    return {{"date", isoDate(daily->date)}, {"scene", daily->choice.scene}, {"differences", daily->choice.differences}};
}

// content is null when no scene is shown. The zoom entry holds the scale, then the centre's x and
// y; the daily entry comes from the running puzzle, not from this level, and may be null on its
// own.
ordered_json dumpLevel(engine::Node* content) {
    const SimpleLevel* level = SimpleLevel::of(content);
    if (!level) {
        return nullptr;
    }
    return {
        {"computerturn", level->computerturn},
        {"computermode", level->computermode},
        {"rapidmode", level->rapidmode},
        {"foundindex", level->foundindex},
        {"computerfound", level->computerfound},
        {"rapidmissed", level->rapidmissed},
        {"rapidfound", level->rapidfound},
        {"second", level->second},
        {"minute", level->minute},
        {"rapidsecond", level->rapidsecond},
        {"hinttarget", level->hinttarget},
        {"rapidround", level->rapidround},
        {"hintshown", level->hintshown},
        {"zoom", ordered_json::array({roundForTrace(level->zoom.getScale()), roundForTrace(level->zoom.getCentre().x),
                                      roundForTrace(level->zoom.getCentre().y)})},
        {"daily", dumpDaily()},
    };
}

ordered_json dumpNodes(engine::Scene* scene) {
    ordered_json nodes = ordered_json::array();
    if (!scene) {
        return nodes;
    }
    // Entries keep the drawing order, so a later one is drawn over an earlier one. The scene
    // itself is skipped, and visibility is recorded in each entry instead of deciding what is
    // listed.
    scene->visitInDrawOrder([&](engine::Node& node) {
        if (&node != scene) {
            nodes.push_back(describe(node));
        }
    });
    return nodes;
}

// Without a scene the name is "", level is null and nodes is an empty array, while the game state
// is still written in full.
ordered_json dumpShownScene() {
    engine::Scene* scene = shownScene();
    engine::Node* content = contentLayerOf(scene);
    return {
        {"scene", content ? content->getName() : ""},
        {"state", dumpGameState()},
        {"level", dumpLevel(content)},
        {"nodes", dumpNodes(scene)},
    };
}

engine::Node* findVisibleNode(engine::Scene* scene, const std::string& name) {
    engine::Node* found = nullptr;
    if (scene) {
        scene->visitInDrawOrder([&](engine::Node& node) {
            if (node.getName() == name && node.isVisibleOnScreen()) {
                // Later matches replace earlier ones, so among visible nodes of the same name the
                // one drawn last, on top, is returned.
                found = &node;
            }
        });
    }
    return found;
}

engine::Scene* shownScene() {
    engine::Scene* scene = engine::Runtime::get().getRunningScene();
    // While one scene slides in over another, the running scene is the transition; the incoming
    // scene is the one reported, even before the slide ends.
    if (auto* slide = engine::asSlideIn(scene)) {
        return slide->getIncoming();
    }
    return scene;
}

engine::Node* contentLayerOf(engine::Scene* scene) {
    if (!scene || scene->getChildren().empty()) {
        return nullptr;
    }
    // The first child stands for the content, so whatever is first in the scene's list decides the
    // scene name and the level in the dump.
    return scene->getChildren().front();
}
