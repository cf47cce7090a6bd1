#include "base/AssetManifest.h"

#include <vector>

#include "engine/Numbers.h"
#include "sprite/PngImage.h"

namespace engine::detail {
namespace {

constexpr std::string_view kFirstLine = "quilmore-assets 1";

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> all;
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
        all.push_back(line.substr(0, tab));
    all.push_back(line);
    return all;
}

bool isSha256(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool readPixelSize(std::string_view text, AssetRecord& record) {
    if (text == "-") return true;
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto width = readNumber<int>(text.substr(0, x)), height = readNumber<int>(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxPictureSide || *height > kMaxPictureSide)
        return false;
    record.width = *width;
    record.height = *height;
    return true;
}

}  // namespace

std::optional<std::map<std::string, AssetRecord>> parseAssetManifest(std::string_view text) {
    if (!text.starts_with(kFirstLine) || text.size() == kFirstLine.size() || text[kFirstLine.size()] != '\n')
        return std::nullopt;
    text.remove_prefix(kFirstLine.size() + 1);
    std::map<std::string, AssetRecord> records;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const auto parts = fields(text.substr(0, end));
        text.remove_prefix(end + 1);
        if (parts.size() != 4 || parts[0].empty() || !isSha256(parts[2])) return std::nullopt;
        AssetRecord record;
        const auto bytes = parts[1].starts_with('-') || parts[1].starts_with('+') ? std::nullopt
                                                                                 : readNumber<long long>(parts[1]);
        if (!bytes || !readPixelSize(parts[3], record)) return std::nullopt;
        record.bytes = std::uint64_t(*bytes);
        record.sha256 = std::string(parts[2]);
        if (!records.emplace(std::string(parts[0]), std::move(record)).second) return std::nullopt;
    }
    return records;
}

}  // namespace engine::detail
