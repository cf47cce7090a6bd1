/*
 * Turns the settings map into text and back. formatSettings() writes escaped keys with their
 * values and ends with a checksum over those lines. parseSettings() looks for that last line and
 * picks the reader by it: with a matching checksum the strict reader takes the body and rejects it
 * whole on any fault, with none the lenient reader skips what it cannot read. Both readers share
 * the line splitter and the key unescaping, so a change to the escaping has to be made on both
 * sides.
 */
#include "store/file/SettingsText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "engine/Numbers.h"

namespace engine::detail {
namespace {

constexpr const char* kChecksumPrefix = "#checksum ";

// 64-bit FNV-1a: any torn or altered byte changes it.
std::uint64_t checksum(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The bytes must be unsigned: a negative char would be sign-extended before the XOR and give
    // another hash for non-ASCII keys.
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

std::string hex(std::uint64_t value) {
    // Sixteen digits and the terminating NUL.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, value);
    return buffer;
}

// Keys are free text: '%', '=', CR and LF are written as %XX so every key stays on one line.
std::string escapeKey(const std::string& key) {
    std::string out;
    for (unsigned char c : key) {
        // Escaping '%' itself keeps the coding reversible: the key "a=b" becomes "a%3Db", while a
        // key that really reads "a%3Db" becomes "a%253Db".
        if (c == '%' || c == '=' || c == '\n' || c == '\r') {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        } else {
            out += char(c);
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Upper case only, as escapeKey() writes it; "%3d" does not count as an escape.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescapeKey(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow the percent sign. In "a%3" it sits at 1 and 1 + 2 reaches the
        // size 3, so the text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Calls read for every line of text (without its line break); stops when it answers false.
template <class Read>
bool forEachLine(std::string_view text, Read read) {
    while (!text.empty()) {
        // find() answers npos, the largest size_t, when no line break is left; min() then makes
        // the rest of the text the last line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!read(text.substr(0, end))) return false;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
}

// The store's own lines: exact, any fault fails the whole file.
std::optional<std::map<std::string, int>> parseCheckedLines(std::string_view body) {
    std::map<std::string, int> values;
    const bool read = forEachLine(body, [&](std::string_view line) {
        // The first '=' is the separator, because any '=' inside a key was written as %3D.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return false;
        auto key = unescapeKey(line.substr(0, equals));
        std::string_view number = line.substr(equals + 1);
        while (!number.empty() && isAsciiSpace(number.front())) number.remove_prefix(1);
        // readNumber() wants the whole rest of the line to be an int in range, so "12x" or
        // "99999999999" fails the file.
        auto value = readNumber<int>(number);
        if (!key || !value) return false;
        values[*key] = *value;
        return true;
    });
    if (!read) return std::nullopt;
    return values;
}

// Lines written by hand: white space around keys and values is allowed, a value out of range
// reads as the nearest int, and a line that is not KEY=VALUE with an integer is skipped.
std::map<std::string, int> parsePlainLines(std::string_view text) {
    std::map<std::string, int> values;
    forEachLine(text, [&](std::string_view line) {
        // Trimming also drops the CR that a file with CRLF line ends leaves on each line.
        line = trimmed(line);
        const std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos) return true;
        const std::string_view rawKey = trimmed(line.substr(0, equals));
        const auto value = readSettingValue(line.substr(equals + 1));
        if (rawKey.empty() || !value) return true;
        // A key with a broken escape is taken as typed: "100%=3" sets the key "100%". When a key
        // repeats, the last line wins.
        values[unescapeKey(rawKey).value_or(std::string(rawKey))] = *value;
        return true;
    });
    return values;
}

bool isChecksumLineAt(std::string_view text, std::size_t at) {
    // The prefix counts only at the start of a line, since '#' and spaces are not escaped and a
    // key such as "a#checksum b" contains it too.
    return text.compare(at, std::string_view(kChecksumPrefix).size(), kChecksumPrefix) == 0 &&
           (at == 0 || text[at - 1] == '\n');
}

}  // namespace

std::optional<int> readSettingValue(std::string_view text) {
    const std::string_view number = trimmed(text);
    const auto value = scanNumber<int>(number);
    // The range is left unchecked on purpose of the contract: scanNumber() has already clamped the
    // value, so "99999999999" reads as 2147483647. Trailing text such as in "12x" makes the
    // lengths differ and is refused.
    if (!value || value->length != number.size()) return std::nullopt;
    return value->value;
}

std::string formatSettings(const std::map<std::string, int>& values) {
    std::string body;
    for (const auto& [key, value] : values) body += escapeKey(key) + "=" + std::to_string(value) + "\n";
    // The checksum covers the body with its last line break. An empty map gives a checksum line
    // alone, which reads back as a checked file without values.
    return body + kChecksumPrefix + hex(checksum(body)) + "\n";
}

SettingsFile parseSettings(std::string_view text) {
    // The search runs from the end, because a key may itself begin with the prefix and the store's
    // own checksum line is the last one.
    std::size_t checksumLine = text.rfind(kChecksumPrefix);
    while (checksumLine != std::string_view::npos && !isChecksumLineAt(text, checksumLine))
        checksumLine = checksumLine == 0 ? std::string_view::npos : text.rfind(kChecksumPrefix, checksumLine - 1);
    if (checksumLine == std::string_view::npos) return {SettingsFileKind::Plain, parsePlainLines(text)};
    const std::string_view body = text.substr(0, checksumLine);
    const std::string expected = kChecksumPrefix + hex(checksum(body)) + "\n";
    // The comparison takes in everything to the end of the text, so a shortened checksum, a
    // missing final line break or anything added after it makes the file Damaged.
    auto values = text.substr(checksumLine) == expected ? parseCheckedLines(body) : std::nullopt;
    if (!values) return {SettingsFileKind::Damaged, {}};
    return {SettingsFileKind::Checked, std::move(*values)};
}

}  // namespace engine::detail
