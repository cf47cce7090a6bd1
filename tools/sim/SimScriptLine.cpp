/*
 * Parses one script line into a SimCommand and never throws a malformed line back as an exception
 * of its own: the reason is put in the command's problem text. The line loses its carriage return
 * and leading blanks, then its first word picks the command and the rest is read as numbers, a
 * name or free text. Numbers are checked for range before they are narrowed to the command's float
 * and int fields, so the code that runs a command can use them as they are.
 */
#include "tools/sim/SimScriptLine.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Numbers.h"

namespace {

// A single wait longer than a day of virtual time is taken for a typing mistake.
constexpr double kLongestWait = 86400.0;
// Applied to the absolute value, so -100 and 100 are both still accepted.
constexpr double kMostWheelSteps = 100.0;

// Only these two separate words; any other white space stays part of the word it stands in.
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
    // Just one blank is dropped after the word, so "getName  Bob" splits into "getName" and "
    // Bob", the second blank kept.
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end])) {
        ++end;
    }
    return {text.substr(0, end), end < text.size() ? text.substr(end + 1) : ""};
}

// Trimming before the first split and after each one means a run of blanks never yields an empty
// word: " 10 \t 20 " gives "10" and "20".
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
    // The scan must reach the end of the word, counted from its first character, so trailing text
    // such as the px in 12px is refused. Infinity and NaN are refused here too, which lets callers
    // compare ranges without testing for them.
    if (!value || begin + value->length != word.size() || !std::isfinite(value->value)) {
        return std::nullopt;
    }
    return value->value;
}

// The kind stays None, so the problem text is all that tells a bad line from a blank one.
SimCommand failed(std::string problem) {
    SimCommand command;
    command.problem = std::move(problem);
    return command;
}

SimCommand of(SimCommand::Kind kind) {
    SimCommand command;
    command.kind = kind;
    return command;
}

// Expects the line to begin with its command word; a leading blank would give an empty word and an
// unknown command. Commands with separate arguments use args, while those with free text go back
// to rest.
SimCommand read(const std::string& line) {
    using Kind = SimCommand::Kind;
    const auto split = splitWord(line);
    const std::string& word = split.first;
    const std::string& rest = split.second;
    const std::vector<std::string> args = words(rest);

    // A point beyond float's range would reach the engine as infinity.
    auto coordinate = [&](const std::string& text) {
        const auto value = number(text);
        // Compared as a double, before narrowing: 1e39 is a finite double but lies above float's
        // largest value, about 3.4e38, and is refused.
        return value && std::fabs(*value) <= std::numeric_limits<float>::max() ? value : std::nullopt;
    };
    auto point = [&](Kind kind) {
        // The count is tested before an element is read, so a missing argument becomes an empty
        // optional instead of an access past the end.
        const auto x = args.size() == 2 ? coordinate(args[0]) : std::nullopt;
        const auto y = args.size() == 2 ? coordinate(args[1]) : std::nullopt;
        if (!x || !y) {
            return failed(word + " takes two numbers, X and Y");
        }
        SimCommand command = of(kind);
        command.x = float(*x);
        command.y = float(*y);
        return command;
    };
    // down, move and up: a point and, optionally, the finger.
    auto fingerPoint = [&](Kind kind) {
        const bool named = args.size() == 3;
        const auto x = args.size() == 2 || named ? coordinate(args[0]) : std::nullopt;
        const auto y = args.size() == 2 || named ? coordinate(args[1]) : std::nullopt;
        // With two arguments the finger is 0, so "down 10 20" and "down 10 20 0" read the same.
        const auto finger = named ? number(args[2]) : std::optional<double>(0.0);
        // The finger must be whole as well as in range: 3 passes, 3.5 and 10 do not. The int
        // conversion below therefore loses nothing.
        if (!x || !y || !finger || *finger < 0.0 || *finger > 9.0 || *finger != std::floor(*finger)) {
            return failed(word + " takes two numbers, X and Y, and a finger from 0 to 9");
        }
        SimCommand command = of(kind);
        command.x = float(*x);
        command.y = float(*y);
        command.finger = int(*finger);
        return command;
    };
    auto bare = [&](Kind kind) { return args.empty() ? of(kind) : failed(word + " takes nothing"); };

    if (word == "wait") {
        const auto seconds = args.size() == 1 ? number(args[0]) : std::nullopt;
        // Both ends are allowed; a wait of 0 is a valid command.
        if (!seconds || *seconds < 0.0 || *seconds > kLongestWait) {
            return failed("wait takes one number of seconds from 0 to 86400");
        }
        SimCommand command = of(Kind::Wait);
        command.seconds = *seconds;
        return command;
    }
    if (word == "tap") {
        return point(Kind::Tap);
    }
    if (word == "down") {
        return fingerPoint(Kind::Down);
    }
    if (word == "move") {
        return fingerPoint(Kind::Move);
    }
    if (word == "up") {
        return fingerPoint(Kind::Up);
    }
    if (word == "wheel") {
        const bool three = args.size() == 3;
        const auto x = three ? coordinate(args[0]) : std::nullopt;
        const auto y = three ? coordinate(args[1]) : std::nullopt;
        const auto steps = three ? number(args[2]) : std::nullopt;
        // Part notches are allowed: 0.5 passes, 100.5 does not.
        if (!x || !y || !steps || std::fabs(*steps) > kMostWheelSteps) {
            return failed("wheel takes X, Y and a number of notches from -100 to 100");
        }
        SimCommand command = of(Kind::Wheel);
        command.x = float(*x);
        command.y = float(*y);
        command.steps = float(*steps);
        return command;
    }
    if (word == "tapnode") {
        SimCommand command = of(Kind::TapNode);
        // Taken from rest and not from args, so a name may hold blanks inside: "tapnode  Play
        // Again " looks for "Play Again".
        command.name = trim(rest);
        return command.name.empty() ? failed("tapnode takes a node name") : command;
    }
    if (word == "key") {
        return args.size() == 1 && args[0] == "back" ? of(Kind::Back) : failed("key takes back");
    }
    if (word == "background") {
        return bare(Kind::Background);
    }
    if (word == "foreground") {
        return bare(Kind::Foreground);
    }
    if (word == "dump") {
        return args.empty() ? of(Kind::Dump) : failed("dump takes nothing");
    }
    if (word == "java") {
        // The answer may be empty or start with blanks. Exactly one blank must follow java, since
        // a second one would make the method name empty and the line malformed.
        const auto [method, value] = splitWord(rest);
        if (method.empty()) {
            return failed("java takes a method name and the text it answers");
        }
        SimCommand command = of(Kind::Java);
        command.name = method;
        command.value = value;
        return command;
    }
    if (word == "java-missing") {
        if (args.size() != 1) {
            return failed("java-missing takes a method name");
        }
        SimCommand command = of(Kind::JavaMissing);
        command.name = args[0];
        return command;
    }
    return failed("unknown command " + word);
}

}  // namespace

SimCommand readSimLine(std::string line) {
    // Done before the blank test, or a line holding only a carriage return would read as an
    // unknown command.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    const std::size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character after blanks; later in a line it belongs to
    // the arguments.
    if (first == std::string::npos || line[first] == '#') {
        return {};
    }
    return read(line.substr(first));
}

// Looks at the first word alone, so a malformed java line counts as well and its error is reported
// without starting the game. The caller removes a trailing carriage return first.
bool isJavaLine(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    const std::string command = first == std::string::npos ? "" : splitWord(line.substr(first)).first;
    return command == "java" || command == "java-missing";
}
