#include "store/file/SettingsText.h"

#include <cinttypes>
#include <cstdio>

#include "engine/Numbers.h"

namespace engine::detail {
namespace {

constexpr const char* kChecksumPrefix = "#checksum ";

// 64-bit FNV-1a: any torn or altered byte changes it.
std::uint64_t checksum(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

std::string hex(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, value);
    return buffer;
}

// Keys are free text: '%', '=', CR and LF are written as %XX so every key stays on one line.
std::string escapeKey(const std::string& key) {
    std::string out;
    for (unsigned char c : key) {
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
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescapeKey(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// White space may come before the number, nothing after it.
std::optional<int> parseInt(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) text.remove_prefix(1);
    return readNumber<int>(text);
}

}  // namespace

std::string formatSettings(const std::map<std::string, int>& values) {
    std::string body;
    for (const auto& [key, value] : values) body += escapeKey(key) + "=" + std::to_string(value) + "\n";
    return body + kChecksumPrefix + hex(checksum(body)) + "\n";
}

std::optional<std::map<std::string, int>> parseSettings(const std::string& text) {
    const std::size_t checksumLine = text.rfind(kChecksumPrefix);
    if (checksumLine == std::string::npos || (checksumLine != 0 && text[checksumLine - 1] != '\n')) return std::nullopt;
    const std::string body = text.substr(0, checksumLine);
    if (text.substr(checksumLine) != kChecksumPrefix + hex(checksum(body)) + "\n") return std::nullopt;
    std::map<std::string, int> values;
    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t end = body.find('\n', start);
        const std::string line = body.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) return std::nullopt;
        auto key = unescapeKey(line.substr(0, equals));
        auto value = parseInt(line.substr(equals + 1));
        if (!key || !value) return std::nullopt;
        values[*key] = *value;
    }
    return values;
}

}  // namespace engine::detail
