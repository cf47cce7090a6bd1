/*
 * Reads numbers from text the same way under any locale. scanNumber() picks the integer or the
 * floating-point reader by type and reports the value, the length taken and whether it was in
 * range; a number out of range is still an answer, clamped or rounded. On top of it readNumber()
 * is strict and wants the whole text to be one number in range, while readLeadingInt() takes what
 * it can from the front. The readers work on string views and do not need a terminating NUL.
 */
#include "engine/Numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

#include <locale.h>
#include <stdlib.h>

namespace engine {
namespace {

#if defined(__cpp_lib_to_chars)
// Takes neither a plus sign nor a "0x" prefix, so scanFloating() strips both first.
template <class T>
std::from_chars_result readFloating(const char* first, const char* last, T& value, bool hex) {
    return std::from_chars(first, last, value, hex ? std::chars_format::hex : std::chars_format::general);
}
#else
// A standard library without floating-point from_chars (the browser build's): the C library's
// reader in a "C" locale object, held to from_chars' grammar (no blank or sign first, hex
// digits given without their prefix).
template <class T>
std::from_chars_result readFloating(const char* first, const char* last, T& value, bool hex) {
    // The C reader would skip blanks and accept a sign, which from_chars' grammar as used here
    // does not allow.
    if (first == last || isAsciiSpace(*first) || *first == '+' || *first == '-') {
        return {first, std::errc::invalid_argument};
    }
    // Made once and kept for the life of the process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // The copy supplies the terminating NUL the C reader needs, and the prefix that tells it the
    // digits are hex.
    const std::string text = std::string(hex ? "0x" : "") + std::string(first, last);
    char* end = nullptr;
    // The C reader sets errno only on failure, so an ERANGE left from an earlier call would be
    // mistaken for its own.
    errno = 0;
    T read;
    if constexpr (std::is_same_v<T, float>) {
        // Reading straight into a float avoids rounding twice by way of double.
        read = strtof_l(text.c_str(), &end, cLocale);
    } else {
        read = strtod_l(text.c_str(), &end, cLocale);
    }
    const std::size_t prefix = hex ? 2 : 0;
    const std::size_t used = std::size_t(end - text.c_str());
    // In hex mode, when no digit follows, the reader takes just the "0" of the added prefix: used
    // is 1, not above 2, so nothing was read.
    if (used <= prefix) return {first, std::errc::invalid_argument};
    const char* stop = first + (used - prefix);
    // ERANGE with a finite value other than zero means a subnormal; it is passed on as read, and
    // scanFloating() marks it.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}
#endif

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::size_t signLength(std::string_view text) {
    return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
}

template <class T>
std::optional<ScannedNumber<T>> scanInteger(std::string_view text) {
    const std::size_t sign = signLength(text);
    const bool negative = sign && text[0] == '-';
    std::size_t end = sign;
    while (end < text.size() && isDigit(text[end])) ++end;
    // A sign alone, or no digit at all, is not a number.
    if (end == sign) return std::nullopt;
    // Accumulated toward the sign so the most negative value fits; stops growing past the limit.
    T value = 0;
    NumberRange range = NumberRange::Within;
    const T limit = negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    for (std::size_t i = sign; i < end; ++i) {
        const T digit = T(text[i] - '0');
        // Tests before multiplying, so nothing overflows. For int after 214748364, a digit 7 gives
        // the bound 214748364 and fits, while 8 gives 214748363 and does not; on the negative side
        // 8 still fits and yields -2147483648.
        const bool fits = negative ? value >= (limit + digit) / 10 : value <= (limit - digit) / 10;
        if (!fits) {
            range = NumberRange::Overflow;
            value = limit;
            // Only the value stops here. end already lies past the last digit, so the reported
            // length covers the whole number.
            break;
        }
        value = value * 10 + (negative ? -digit : digit);
    }
    return ScannedNumber<T>{value, end, range};
}

// Roughly where the leading significant digit of a number that did not fit sits: above zero for
// a huge number, below for a tiny one. text is what from_chars took, without its sign.
long long magnitudeOf(std::string_view text, bool hex) {
    // Hex digits count four each, because the exponent after 'p' is a power of two; decimal digits
    // count one each against a power of ten.
    const int digitWeight = hex ? 4 : 1;
    long long position = 0;
    bool seenPoint = false, seenDigit = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            seenPoint = true;
        } else if (hex ? isHexDigit(c) : isDigit(c)) {
            if (c != '0' && !seenDigit) seenDigit = true;
            if (seenDigit && !seenPoint) position += digitWeight;
            // Zeros between the point and the first significant digit push the position down.
            // "0.001e-400" gives -2 here and -402 with its exponent, a tiny number; "1e400" gives
            // 1 and 401, a huge one.
            if (!seenDigit && seenPoint) position -= digitWeight;
        } else {
            break;
        }
    }
    // i stands on the exponent letter if there is one, so its digits, with an optional sign, begin
    // one further on.
    if (i + 1 < text.size()) {
        // Saturated far beyond any type's range, so adding it cannot overflow.
        constexpr long long kFarOut = 1LL << 40;
        auto exponent = scanInteger<long long>(text.substr(i + 1));
        if (exponent) position += std::clamp(exponent->value, -kFarOut, kFarOut);
    }
    return position;
}

template <class T>
std::optional<ScannedNumber<T>> scanFloating(std::string_view text) {
    const std::size_t sign = signLength(text);
    const bool negative = sign && text[0] == '-';
    std::string_view rest = text.substr(sign);
    // One sign has been taken already; without this test the "-1" left from "+-1" would be read as
    // a number.
    if (rest.empty() || rest[0] == '+' || rest[0] == '-') return std::nullopt;
    // The prefix counts only with a hex digit behind it, or a point and then a digit. "0x" alone
    // thus reads as the decimal 0 with length 1, leaving the 'x' unread.
    const bool hex = rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X') &&
                     (isHexDigit(rest[2]) || (rest[2] == '.' && rest.size() > 3 && isHexDigit(rest[3])));
    const std::size_t prefix = hex ? 2 : 0;
    std::string_view digits = rest.substr(prefix);
    T value = 0;
    const auto [stop, failure] = readFloating(digits.data(), digits.data() + digits.size(), value, hex);
    if (failure == std::errc::invalid_argument) return std::nullopt;
    // Counts the stripped parts again: "-0x1p3" has 1 for the sign, 2 for the prefix and 3 for the
    // digits, 6 in all, with the value -8.
    const std::size_t length = sign + prefix + std::size_t(stop - digits.data());
    NumberRange range = NumberRange::Within;
    if (failure == std::errc::result_out_of_range) {
        // The same error code stands for too large and too small, so the text itself has to tell
        // which it was.
        const bool huge = magnitudeOf(digits.substr(0, std::size_t(stop - digits.data())), hex) > 0;
        range = huge ? NumberRange::Overflow : NumberRange::Underflow;
        value = huge ? std::numeric_limits<T>::infinity() : T(0);
    } else if (value != 0 && std::isfinite(value) && std::fabs(value) < std::numeric_limits<T>::min()) {
        // A subnormal keeps its value but is marked, and readNumber() refuses it.
        range = NumberRange::Underflow;
    }
    // The sign goes on last, so "-0" gives negative zero and a negative overflow gives minus
    // infinity.
    return ScannedNumber<T>{negative ? -value : value, length, range};
}

}  // namespace

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <class T>
std::optional<ScannedNumber<T>> scanNumber(std::string_view text) {
    if constexpr (std::is_floating_point_v<T>) {
        return scanFloating<T>(text);
    } else {
        return scanInteger<T>(text);
    }
}

template <class T>
std::optional<T> readNumber(std::string_view text) {
    const auto number = scanNumber<T>(text);
    // Blanks before or after the number fail too; callers strip them first where they are allowed.
    if (!number || number->length != text.size() || number->range != NumberRange::Within) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // "inf" and "nan" are valid input to the floating-point reader and come back as Within, so
        // they are refused here.
        if (!std::isfinite(number->value)) return std::nullopt;
    }
    return number->value;
}

int readLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isAsciiSpace(text[i])) ++i;
    const auto number = scanNumber<int>(text.substr(i));
    // "  42px" gives 42 and "px" gives 0. A number out of range gives the nearest int, since the
    // range is not looked at.
    return number ? number->value : 0;
}

// The template bodies are in this source file, so other sources can link only against the types
// listed here; a new number type needs its own lines.
template std::optional<ScannedNumber<int>> scanNumber<int>(std::string_view);
template std::optional<ScannedNumber<long long>> scanNumber<long long>(std::string_view);
template std::optional<ScannedNumber<float>> scanNumber<float>(std::string_view);
template std::optional<ScannedNumber<double>> scanNumber<double>(std::string_view);
template std::optional<int> readNumber<int>(std::string_view);
template std::optional<long long> readNumber<long long>(std::string_view);
template std::optional<float> readNumber<float>(std::string_view);
template std::optional<double> readNumber<double>(std::string_view);

}  // namespace engine
