// The Java side's string answers (the banner height) and the number reader behind them:
// compared with the C++ library's readers in the "C" locale, which define what is right.
#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>

#include "engine/Numbers.h"

namespace {

// What `stream >> int` reads, in the classic locale.
int streamInt(const std::string& text) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    int value = 0;
    stream >> value;
    return value;
}

bool sameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// The engine's reading of the text's start must be the C library's, in the C locale.
void checkDecimal(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    if (!text.empty() && engine::isAsciiSpace(text[0])) return;  // the C library skips white space; the engine does not
    errno = 0;
    char* end = nullptr;
    const double expected = strtod_l(text.c_str(), &end, cLocale);
    const bool outOfRange = errno == ERANGE;
    const auto scanned = engine::scanNumber<double>(text);
    const std::size_t length = std::size_t(end - text.c_str());
    if (length == 0) {
        if (scanned) __builtin_trap();
        return;
    }
    if (!scanned || scanned->length != length || !sameDouble(scanned->value, expected)) __builtin_trap();
    // A subnormal the C library finds exact is not out of range for it; the engine calls every subnormal so.
    const bool engineOutOfRange = scanned->range != engine::NumberRange::Within;
    if (outOfRange != engineOutOfRange && !(engineOutOfRange && scanned->value != 0 && std::isfinite(expected))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos) return 0;
    if (engine::readLeadingInt(text) != streamInt(text)) __builtin_trap();
    checkDecimal(text);
    const auto whole = engine::readNumber<int>(text);
    if (whole && std::to_string(*whole) != text && text[0] != '+' && text[0] != '0' && text.rfind("-0", 0) != 0) __builtin_trap();
    return 0;
}
