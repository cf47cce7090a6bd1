/*
 * Turns the manifest's text into a sorted list of records, or into nothing at all if any line is
 * malformed. The first line is checked, then each line is cut into four fields that are tested and
 * converted in turn, and at the end the list is sorted and searched for repeated names. No text is
 * copied: names and digests point into the caller's buffer, which must outlive the records.
 */
#include "base/AssetManifest.h"

#include <algorithm>
#include <array>

#include "engine/Numbers.h"
#include "sprite/PngImage.h"

namespace engine::detail {
namespace {

constexpr std::string_view kFirstLine = "quilmore-assets 1";

// The line's four tab-separated fields; false for any other count.
bool splitFields(std::string_view line, std::array<std::string_view, 4>& parts) {
    std::size_t count = 0;
    for (;;) {
        const std::size_t tab = line.find('\t');
        // Tested before the write, so a fifth field is refused instead of running past the array.
        if (count == parts.size()) return false;
        parts[count++] = line.substr(0, tab);
        if (tab == std::string_view::npos) return count == parts.size();
        line.remove_prefix(tab + 1);
    }
}

// Every manifest line has one digest to check, so the test is a table lookup per character.
constexpr std::array<bool, 256> kLowerHex = [] {
    std::array<bool, 256> hex{};
    for (char c : std::string_view("0123456789abcdef")) hex[static_cast<unsigned char>(c)] = true;
    return hex;
}();

bool isSha256(std::string_view text) {
    if (text.size() != 64) return false;
    bool hex = true;
    // The cast keeps characters above 127 from becoming negative indexes.
    for (char c : text) hex &= kLowerHex[static_cast<unsigned char>(c)];
    return hex;
}

bool readPixelSize(std::string_view text, AssetRecord& record) {
    // The record keeps its zero width and height, which marks it as no picture.
    if (text == "-") return true;
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto width = readNumber<int>(text.substr(0, x)), height = readNumber<int>(text.substr(x + 1));
    // Both sides must lie between 1 and kMaxPictureSide, so "640x480" passes while "0x480" and
    // "640x" do not.
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxPictureSide || *height > kMaxPictureSide)
        return false;
    record.width = *width;
    record.height = *height;
    return true;
}

}  // namespace

std::optional<AssetRecords> parseAssetManifest(std::string_view text) {
    // The length is checked before the character after the first line is read. That character must
    // be a newline, so "quilmore-assets 12" is refused.
    if (!text.starts_with(kFirstLine) || text.size() == kFirstLine.size() || text[kFirstLine.size()] != '\n')
        return std::nullopt;
    text.remove_prefix(kFirstLine.size() + 1);
    AssetRecords records;
    std::array<std::string_view, 4> parts;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // The last line needs its newline too, so a file cut off within a line is refused. Nothing
        // after the first line is valid and gives an empty list.
        if (end == std::string_view::npos) return std::nullopt;
        const bool split = splitFields(text.substr(0, end), parts);
        text.remove_prefix(end + 1);
        if (!split || parts[0].empty() || !isSha256(parts[2])) return std::nullopt;
        AssetRecord record;
        // Signs are refused before conversion, so the number cannot be negative and the cast to
        // unsigned below keeps its value.
        const auto bytes = parts[1].starts_with('-') || parts[1].starts_with('+') ? std::nullopt
                                                                                 : readNumber<long long>(parts[1]);
        if (!bytes || !readPixelSize(parts[3], record)) return std::nullopt;
        record.bytes = std::uint64_t(*bytes);
        record.sha256 = parts[2];
        records.emplace_back(parts[0], record);
    }
    const auto byName = [](const auto& a, const auto& b) { return a.first < b.first; };
    // findAssetRecord searches by halves and needs this order, which also puts equal names side by
    // side for the check below. A list already in order skips the sort.
    if (!std::is_sorted(records.begin(), records.end(), byName)) std::sort(records.begin(), records.end(), byName);
    const auto twice = std::adjacent_find(records.begin(), records.end(),
                                          [](const auto& a, const auto& b) { return a.first == b.first; });
    if (twice != records.end()) return std::nullopt;
    return records;
}

}  // namespace engine::detail
