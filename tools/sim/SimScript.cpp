// The simulator's script language: each line read into a command and run against a target.
#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "inspect/SimDump.h"
#include "tools/sim/SimScript.h"
#include "tools/sim/SimScriptLine.h"

namespace {

// Runs one command; returns "" when done, else why the line cannot be run.
std::string run(ScriptTarget& target, const SimCommand& command) {
    using Kind = SimCommand::Kind;
    // Input and lifecycle commands are passed straight on, with their ranges already checked by
    // readSimLine.
    switch (command.kind) {
    case Kind::None:
        return "";
    case Kind::Wait:
        target.wait(command.seconds);
        return "";
    case Kind::Tap:
        target.tap(command.x, command.y);
        return "";
    case Kind::Down:
        target.down(command.x, command.y, command.finger);
        return "";
    case Kind::Move:
        target.move(command.x, command.y, command.finger);
        return "";
    case Kind::Up:
        target.up(command.x, command.y, command.finger);
        return "";
    case Kind::Wheel:
        target.wheel(command.x, command.y, command.steps);
        return "";
    case Kind::TapNode:
        // The one command that can fail while it runs; the text returned here ends the script with
        // exit code 2.
        return target.tapNode(command.name) ? "" : "no visible node named " + command.name;
    case Kind::Back:
        target.back();
        return "";
    case Kind::Background:
        target.background();
        return "";
    case Kind::Foreground:
        target.foreground();
        return "";
    case Kind::Dump:
        target.dump();
        return "";
    case Kind::Java:
        target.javaAnswer(command.name, command.value);
        return "";
    case Kind::JavaMissing:
        target.javaMissing(command.name);
        return "";
    }
    return "";
}

}  // namespace

bool ScriptTarget::tapNode(const std::string& name) {
    const engine::Node* node = findVisibleNode(shownScene(), name);
    if (!node) {
        return false;
    }
    // The box is taken at the moment of the tap, so a moving node is hit where it now stands. A
    // box from (100, 40) to (300, 80) is tapped at (200, 60).
    const engine::Rect box = screenBox(*node);
    tap(box.getMidX(), box.getMidY());
    return true;
}

int runSimScript(ScriptTarget& target, std::istream& script) {
    bool started = false;
    // Puts off start-up until the first line that needs a running game. A failed start is reported
    // against that line and leaves started false.
    auto startOnce = [&](int lineNumber, const std::string& text) {
        std::string error;
        if (!started && !target.start(&error)) {
            target.reportError(lineNumber, text, error);
            return false;
        }
        started = true;
        return true;
    };

    std::string raw;
    int lineNumber = 0;
    while (std::getline(script, raw)) {
        // Blank lines and comments count too, so a reported number matches the line in the script
        // file.
        ++lineNumber;
        const SimCommand command = readSimLine(raw);
        // A malformed line also has kind None, so only an empty problem marks a line to skip.
        if (command.kind == SimCommand::Kind::None && command.problem.empty()) {
            continue;
        }
        // readSimLine strips its own copy only. Here the carriage return would make a lone "java"
        // look like another command, and would show in error texts.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        // Java answers given before anything else are in place for the first screen.
        if (!isJavaLine(raw) && !startOnce(lineNumber, raw)) {
            return 2;
        }
        // The problem is looked at only after start-up, so an unknown command on the first line
        // starts the game and is then reported.
        const std::string failure = command.problem.empty() ? run(target, command) : command.problem;
        if (!failure.empty()) {
            target.reportError(lineNumber, raw, failure);
            return 2;
        }
        if (target.ended()) {
            return 0;
        }
    }
    // A script that is empty or holds only Java lines still starts the game once.
    return startOnce(lineNumber, "") ? 0 : 2;
}
