// Reading numbers from text the same way whatever locale the program runs in: the digits, signs,
// decimal point and white space are always those of the C locale.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Space, tab, line feed, vertical tab, form feed or carriage return.
bool isAsciiSpace(char c);

enum class NumberRange { Within, Overflow, Underflow };

template <class T>
struct ScannedNumber {
    T value;              // saturated at T's limits on overflow (infinity for float and double)
    std::size_t length;   // characters of text the number takes
    NumberRange range;    // Underflow: a float or double whose value is below the smallest normal one
};

// The number at the very start of text, nullopt when none starts there (white space is not
// skipped). int and long long: an optional sign and decimal digits. float and double: an
// optional sign, then decimal digits with an optional point and exponent, 0x and hexadecimal
// digits with an optional binary exponent, "inf", "infinity" or "nan".
template <class T>
std::optional<ScannedNumber<T>> scanNumber(std::string_view text);

// The whole text as one number within T's range (no white space, nothing after it, finite).
template <class T>
std::optional<T> readNumber(std::string_view text);

// The leading integer the way `stream >> int` reads it: white space skipped, an optional sign,
// digits, the rest ignored; no number gives 0 and one out of range the nearest limit.
int readLeadingInt(std::string_view text);

}  // namespace engine
