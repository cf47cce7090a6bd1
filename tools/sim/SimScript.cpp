// The simulator's script language: one command per line, run against a target.
#include <cmath>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Numbers.h"
#include "tools/sim/SimScript.h"
#include "tools/sim/SimDump.h"
#include "tools/sim/SimScreens.h"

namespace {

// A single wait longer than a day of virtual time is taken for a typing mistake.
constexpr double kLongestWait = 86400.0;

// Only space and tab separate words; any other white space stays part of a word.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// The first word of text and what follows the blank after it (kept as it is).
std::pair<std::string, std::string> splitWord(const std::string& text) {
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) {
        ++end;
    }
    // Exactly one blank is dropped, so further ones belong to the remainder: "greet  hi" gives
    // "greet" and " hi".
    return {text.substr(0, end), end < text.size() ? text.substr(end + 1) : ""};
}

// Trimming before each split keeps runs of blanks from producing empty words: " 10   20 " gives
// "10" and "20".
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> all;
    std::string rest = trim(text);
    while (!rest.empty()) {
        auto [word, after] = splitWord(rest);
        all.push_back(word);
        rest = trim(after);
    }
    return all;
}

// A finite number, white space before it allowed; one too small for a double reads as its rounded value.
std::optional<double> number(const std::string& word) {
    std::size_t begin = 0;
    while (begin < word.size() && engine::isAsciiSpace(word[begin])) {
        ++begin;
    }
    const auto value = engine::scanNumber<double>(std::string_view(word).substr(begin));
    // The scan must use up the whole word: "12px" stops after 2 of its 4 characters and is
    // refused. Infinities and NaN are refused too, so callers can compare ranges without a NaN
    // check.
    if (!value || begin + value->length != word.size() || !std::isfinite(value->value)) {
        return std::nullopt;
    }
    return value->value;
}

// Runs one command; returns "" when done, else why the line cannot be run.
std::string runCommand(ScriptTarget& target, const std::string& line) {
    const auto [command, rest] = splitWord(line);
    const std::vector<std::string> args = words(rest);

    // Shared by the commands that take a position; the member pointer picks which input the target
    // receives. The count is tested before args is indexed, so a short line gives the message
    // instead of reading past the end.
    auto point = [&](void (ScriptTarget::*input)(float, float)) -> std::string {
        const auto x = args.size() == 2 ? number(args[0]) : std::nullopt;
        const auto y = args.size() == 2 ? number(args[1]) : std::nullopt;
        if (!x || !y) {
            return command + " takes two numbers, X and Y";
        }
        (target.*input)(float(*x), float(*y));
        return "";
    };
    auto bare = [&](void (ScriptTarget::*action)()) -> std::string {
        if (!args.empty()) {
            return command + " takes nothing";
        }
        (target.*action)();
        return "";
    };

    if (command == "wait") {
        const auto seconds = args.size() == 1 ? number(args[0]) : std::nullopt;
        // Both limits are allowed: 0 and 86400 pass, 86400.5 does not.
        if (!seconds || *seconds < 0.0 || *seconds > kLongestWait) {
            return "wait takes one number of seconds from 0 to 86400";
        }
        target.wait(*seconds);
        return "";
    }
    if (command == "tap") {
        return point(&ScriptTarget::tap);
    }
    if (command == "down") {
        return point(&ScriptTarget::down);
    }
    if (command == "move") {
        return point(&ScriptTarget::move);
    }
    if (command == "up") {
        return point(&ScriptTarget::up);
    }
    if (command == "tapnode") {
        // Uses the whole remainder rather than the split words, so a node name may contain blanks:
        // "tapnode Play Button" looks for "Play Button".
        const std::string name = trim(rest);
        if (name.empty()) {
            return "tapnode takes a node name";
        }
        return target.tapNode(name) ? "" : "no visible node named " + name;
    }
    if (command == "key") {
        if (args.size() != 1 || args[0] != "back") {
            return "key takes back";
        }
        target.back();
        return "";
    }
    if (command == "background") {
        return bare(&ScriptTarget::background);
    }
    if (command == "foreground") {
        return bare(&ScriptTarget::foreground);
    }
    if (command == "dump") {
        if (!args.empty()) {
            return "dump takes nothing";
        }
        target.dump();
        return "";
    }
    if (command == "java") {
        // The value is taken from rest untrimmed, so its leading and trailing blanks reach the
        // target, and it may be empty. The method must follow the command after a single blank,
        // since a second one would leave method empty.
        const auto [method, value] = splitWord(rest);
        if (method.empty()) {
            return "java takes a method name and the text it answers";
        }
        target.javaAnswer(method, value);
        return "";
    }
    if (command == "java-missing") {
        if (args.size() != 1) {
            return "java-missing takes a method name";
        }
        target.javaMissing(args[0]);
        return "";
    }
    return "unknown command " + command;
}

bool isJavaCommand(const std::string& line) {
    const std::string command = splitWord(line).first;
    return command == "java" || command == "java-missing";
}

}  // namespace

// Looks the node up in the scene shown at this moment and taps the centre of its screen box. The
// tap carries only a point, not the node, so it goes through the same input as a plain tap
// command.
bool ScriptTarget::tapNode(const std::string& name) {
    const engine::Node* node = findVisibleNode(shownScene(), name);
    if (!node) {
        return false;
    }
    const engine::Rect box = screenBox(*node);
    tap(box.getMidX(), box.getMidY());
    return true;
}

// Runs the script line by line and stops at the first failure with 2, after reporting it to the
// target. The target is started lazily, by the first line that is not a Java answer.
int runSimScript(ScriptTarget& target, std::istream& script) {
    bool started = false;
    auto startOnce = [&](int lineNumber, const std::string& text) {
        std::string error;
        // Once started is set, the short circuit keeps start from being called again; a failed
        // start makes the caller return, so it is not retried.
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
        // Counts blank and comment lines too, so reported numbers match the script as an editor
        // shows it.
        ++lineNumber;
        // getline leaves the carriage return of a CRLF ending, which would otherwise become part
        // of the last word.
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        // Only leading blanks go; trailing ones are kept because they may belong to a Java answer.
        const std::size_t first = raw.find_first_not_of(" \t");
        const std::string line = first == std::string::npos ? "" : raw.substr(first);
        // A # starts a comment only as the first non-blank character; later in a line it is
        // ordinary text.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Java answers given before anything else are in place for the first screen.
        if (!isJavaCommand(line) && !startOnce(lineNumber, raw)) {
            return 2;
        }
        const std::string failure = runCommand(target, line);
        if (!failure.empty()) {
            target.reportError(lineNumber, raw, failure);
            return 2;
        }
        // An ended game is a success, and the remaining lines are not read.
        if (target.ended()) {
            return 0;
        }
    }
    // A script that is empty or holds only Java answers and comments still starts the first screen
    // here, so a failing start is reported even then.
    return startOnce(lineNumber, "") ? 0 : 2;
}
