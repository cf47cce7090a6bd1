/*
 * Gives access to the game-state variables by name, through a table generated from
 * QUILMORE_GAME_STATE. A variable added there appears here too, provided its type is one that
 * kindOf() knows. Each entry pairs an untyped pointer with a Kind, and that Kind picks the cast
 * when reading and writing. writeGameState() parses the text completely before it touches the
 * variable.
 */
#include "state/GameStateFields.h"

#include <type_traits>

#include "engine/Numbers.h"
#include "engine/Settings.h"
#include "state/GameState.h"

namespace {

enum class Kind { Int, Float, Store, Size };

// The kind must match the variable's real type, since the casts from void* rely on it alone.
struct Field {
    const char* name;
    Kind kind;
    void* variable;
};

// Each variable's kind follows from its type in the game-state table.
template <class T>
constexpr Kind kindOf() {
    if constexpr (std::is_same_v<T, int>) {
        return Kind::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return Kind::Float;
    } else if constexpr (std::is_same_v<T, engine::Settings*>) {
        return Kind::Store;
    } else {
        // The condition depends on T, so it stops the build only when a table entry has a type
        // outside the four.
        static_assert(std::is_same_v<T, engine::Size>, "a game-state type the registry cannot read or write");
        return Kind::Size;
    }
}

// Entries point at the live globals, so reads see current values. For example, levelbgnumber
// becomes {"levelbgnumber", Kind::Int, &levelbgnumber}.
const Field kFields[] = {
#define QUILMORE_GAME_STATE_FIELD(type, name, start) {#name, kindOf<type>(), &name},
    QUILMORE_GAME_STATE(QUILMORE_GAME_STATE_FIELD)
#undef QUILMORE_GAME_STATE_FIELD
};

const Field* findField(const std::string& name) {
    for (const Field& field : kFields) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

// An optional sign and digits within int's range.
std::optional<int> parseInt(const std::string& text) {
    return engine::readNumber<int>(text);
}

// A finite float, nothing before or after it; one too small for a normal float is refused.
std::optional<float> parseFloat(const std::string& text) {
    return engine::readNumber<float>(text);
}

// Splits at the first 'x': "768x1024" gives 768 and 1024. "768" has no separator, and "1x2x3"
// fails because "2x3" is not a number.
std::optional<engine::Size> parseSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const auto width = parseFloat(text.substr(0, x));
    const auto height = parseFloat(text.substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return engine::Size(*width, *height);
}

// Returning nullopt_t lets a caller report and return in one statement. A null error drops the
// message.
std::nullopt_t fail(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& gameStateNames() {
    // Built on the first call and kept for the process, so the returned reference stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Field& field : kFields) {
            all.emplace_back(field.name);
        }
        return all;
    }();
    return names;
}

std::optional<GameStateValue> readGameState(const std::string& name) {
    const Field* field = findField(name);
    if (!field) {
        return std::nullopt;
    }
    switch (field->kind) {
    case Kind::Int:
        return *static_cast<int*>(field->variable);
    case Kind::Float:
        return *static_cast<float*>(field->variable);
    case Kind::Store:
        // The comparison yields a bool, so callers learn whether a store is set but do not get the
        // pointer.
        return *static_cast<engine::Settings**>(field->variable) != nullptr;
    case Kind::Size:
        return *static_cast<engine::Size*>(field->variable);
    }
    return std::nullopt;
}

std::optional<GameStateValue> parseGameState(const std::string& name, const std::string& text,
                                             std::string* error) {
    const Field* field = findField(name);
    if (!field) {
        return fail(error, "unknown game-state variable '" + name + "'");
    }
    // An empty result from any of the parsers leaves this empty, so the kinds share one failure
    // test after the switch.
    std::optional<GameStateValue> value;
    const char* expected = "";
    switch (field->kind) {
    case Kind::Int:
        value = parseInt(text);
        expected = "a 32-bit integer";
        break;
    case Kind::Float:
        value = parseFloat(text);
        expected = "a finite number";
        break;
    case Kind::Store:
        if (text == "true" || text == "false") {
            // The comparison's result is what gets stored, so "false" gives a present value
            // holding false, which is distinct from a failed parse.
            value = text == "true";
        }
        expected = "true or false";
        break;
    case Kind::Size:
        value = parseSize(text);
        expected = "WxH";
        break;
    }
    if (!value) {
        // For example, "levelbgnumber takes a 32-bit integer, not 'abc'".
        return fail(error, name + " takes " + expected + ", not '" + text + "'");
    }
    return value;
}

bool writeGameState(const std::string& name, const std::string& text, std::string* error) {
    const std::optional<GameStateValue> value = parseGameState(name, text, error);
    if (!value) {
        return false;
    }
    // Cannot be null here, because parseGameState() has already found the same name. It also chose
    // the variant's alternative by this same kind, so std::get below matches.
    const Field* field = findField(name);
    switch (field->kind) {
    case Kind::Int:
        *static_cast<int*>(field->variable) = std::get<int>(*value);
        break;
    case Kind::Float:
        *static_cast<float*>(field->variable) = std::get<float>(*value);
        break;
    case Kind::Store:
        *static_cast<engine::Settings**>(field->variable) =
            std::get<bool>(*value) ? engine::Settings::getInstance() : nullptr;
        break;
    case Kind::Size:
        *static_cast<engine::Size*>(field->variable) = std::get<engine::Size>(*value);
        break;
    }
    return true;
}
