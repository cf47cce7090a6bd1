/*
 * Follows the offsets, counts and lengths a font parser would follow through TrueType data, and
 * refuses data where they lead outside it. hasSafeTrueTypeTables has to pass first: it proves the
 * directory and the minimum table sizes, which the glyph code then relies on when it reads header
 * fields. hasSafeCharacterMap tests one subtable, and hasSafeGlyphOutline walks one glyph through
 * glyphSpan and outlineInside. No state is kept between calls, so tables are looked up afresh in
 * the same bytes.
 */
#include "text/TrueTypeCheck.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace engine::detail {
namespace {

using Bytes = std::vector<unsigned char>;

// Big-endian, with no bounds check: the caller must have shown that both bytes lie in the data.
std::uint32_t u16(const Bytes& d, std::uint64_t at) {
    return std::uint32_t(d[at]) << 8 | d[at + 1];
}

std::uint32_t u32(const Bytes& d, std::uint64_t at) {
    return u16(d, at) << 16 | u16(d, at + 2);
}

bool inside(const Bytes& d, std::uint64_t offset, std::uint64_t length) {
    // Comparing with what remains, instead of adding, keeps a huge length from wrapping round.
    // With 12 bytes, offset 8 and length 5 fail because only 4 remain.
    return offset <= d.size() && length <= d.size() - offset;
}

struct Table {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The first directory entry of the tag, as the parser finds it.
std::optional<Table> findTable(const Bytes& d, const char* tag) {
    const std::uint32_t count = u16(d, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t entry = 12 + 16ull * i;
        if (std::memcmp(&d[entry], tag, 4) == 0) return Table{u32(d, entry + 8), u32(d, entry + 12)};
    }
    return std::nullopt;
}

bool hasTable(const Bytes& d, const char* tag, std::uint32_t minimumLength) {
    auto table = findTable(d, tag);
    return table && table->offset != 0 && table->length >= minimumLength;
}

bool isTrueTypeOutlineFont(const Bytes& d) {
    const std::uint32_t version = u32(d, 0);
    return version == 0x00010000u || version == 0x74727565u;  // 1.0 or 'true'
}

bool directoryInside(const Bytes& d) {
    const std::uint32_t count = u16(d, 4);
    // The entries themselves must fit before one is read: 10 tables need 12 + 160 bytes.
    if (!inside(d, 12, 16ull * count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t entry = 12 + 16ull * i;
        if (!inside(d, u32(d, entry + 8), u32(d, entry + 12))) return false;
    }
    return true;
}

bool metricsTablesSane(const Bytes& d) {
    if (!hasTable(d, "head", 54) || !hasTable(d, "hhea", 36) || !hasTable(d, "maxp", 6)) return false;
    if (!hasTable(d, "glyf", 0) || !hasTable(d, "loca", 0) || !hasTable(d, "hmtx", 4)) return false;
    const std::uint32_t unitsPerEm = u16(d, findTable(d, "head")->offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return false;
    const std::uint32_t longMetrics = u16(d, findTable(d, "hhea")->offset + 34);
    const std::uint32_t glyphs = u16(d, findTable(d, "maxp")->offset + 4);
    // Glyphs past the last long metric reuse its advance, so at least one must exist. Each takes 4
    // bytes.
    return longMetrics >= 1 && glyphs >= 1 && findTable(d, "hmtx")->length >= 4ull * longMetrics;
}

bool characterMapHeaderSane(const Bytes& d) {
    if (!hasTable(d, "cmap", 4)) return false;
    const Table cmap = *findTable(d, "cmap");
    return cmap.length >= 4 + 8ull * u16(d, cmap.offset + 2);
}

bool kerningSane(const Bytes& d) {
    auto kern = findTable(d, "kern");
    if (!kern || kern->offset == 0) return true;
    if (kern->length < 4) return false;
    if (u16(d, kern->offset + 2) < 1) return true;
    // The 18 bytes required first also cover the pair count at byte 10. Pairs take 6 bytes each,
    // so 10 of them need 78.
    return kern->length >= 18 && kern->length >= 18 + 6ull * u16(d, kern->offset + 10);
}

// Format 4 is binary-searched with the file's own search fields, and follows range offsets.
bool segmentMapSane(const Bytes& d, std::uint64_t at) {
    if (!inside(d, at, 14)) return false;
    const std::uint32_t segCountX2 = u16(d, at + 6);
    const std::uint32_t segments = segCountX2 / 2;
    // A 14-byte header, 2 bytes of padding and four arrays of 2 bytes per segment: 3 segments need
    // 40 bytes.
    if (segments == 0 || segCountX2 % 2 != 0 || !inside(d, at, 16 + 8ull * segments)) return false;
    // Recomputes the search fields, as wrong ones could steer the parser's search out of the
    // arrays. For segCountX2 = 6 the loop stops at searchRange 4 and entrySelector 1, and the last
    // field must be 2.
    std::uint32_t searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= segCountX2) {
        searchRange *= 2;
        ++entrySelector;
    }
    if (u16(d, at + 8) != searchRange || u16(d, at + 10) != entrySelector || u16(d, at + 12) != segCountX2 - searchRange)
        return false;
    const std::uint64_t ends = at + 14, starts = ends + segCountX2 + 2, rangeOffsets = starts + 2ull * segCountX2;
    for (std::uint32_t i = 0; i < segments; ++i) {
        const std::uint32_t end = u16(d, ends + 2 * i), start = u16(d, starts + 2 * i);
        const std::uint32_t rangeOffset = u16(d, rangeOffsets + 2 * i);
        if (rangeOffset == 0 || end < start) continue;
        // A range offset counts from its own place in the array. Codes 65 to 90 need 26 glyph
        // numbers there, 2 * 25 + 2 = 52 bytes.
        if (!inside(d, rangeOffsets + 2 * i + rangeOffset, 2ull * (end - start) + 2)) return false;
    }
    return true;
}

// Composite glyphs built of composites deeper than this are refused.
constexpr int kMaxGlyphNesting = 4;

// [start, end) of the glyph's outline in the data; empty for a glyph without one; nullopt when
// the location table does not say where it is inside the glyph table.
std::optional<std::pair<std::uint64_t, std::uint64_t>> glyphSpan(const Bytes& d, std::uint32_t glyph) {
    // Dereferenced untested, so the data must already have passed hasSafeTrueTypeTables.
    const Table head = *findTable(d, "head"), loca = *findTable(d, "loca"), glyf = *findTable(d, "glyf");
    const std::uint32_t glyphs = u16(d, findTable(d, "maxp")->offset + 4);
    const std::uint32_t longOffsets = u16(d, head.offset + 50);
    if (glyph >= glyphs || longOffsets > 1) return std::nullopt;
    const std::uint64_t entry = longOffsets ? 4 : 2;
    // A glyph ends where the next one starts, so entry glyph + 1 is read too: glyph 5 with short
    // entries needs 14 bytes.
    if (loca.length < entry * (glyph + 2ull) || !inside(d, loca.offset, entry * (glyph + 2ull))) return std::nullopt;
    const auto at = [&](std::uint64_t i) {
        return longOffsets ? std::uint64_t(u32(d, loca.offset + 4 * i)) : 2ull * u16(d, loca.offset + 2 * i);
    };
    const std::uint64_t start = at(glyph), end = at(glyph + 1ull);
    if (start > end || end > glyf.length || !inside(d, glyf.offset, glyf.length)) return std::nullopt;
    return std::pair{glyf.offset + start, glyf.offset + end};
}

// Points with their flags and coordinates, as the parser walks them.
bool simpleOutlineInside(const Bytes& d, std::uint64_t at, std::uint64_t end, std::uint32_t contours) {
    const std::uint64_t ends = at + 10;
    if (contours == 0) return true;
    if (ends + 2ull * contours + 2 > end) return false;
    const std::uint64_t points = u16(d, ends + 2ull * (contours - 1)) + 1ull;
    std::uint64_t p = ends + 2ull * contours + 2 + u16(d, ends + 2ull * contours);
    std::uint64_t xBytes = 0, yBytes = 0;
    for (std::uint64_t i = 0; i < points;) {
        if (p >= end) return false;
        const unsigned flags = d[p++];
        std::uint64_t repeat = 1;
        if (flags & 8) {
            if (p >= end) return false;
            repeat += d[p++];
        }
        // One byte for a short step, none for an unchanged coordinate, two otherwise. Flag 11
        // followed by a count of 3 covers four points: 4 bytes of x and 8 of y.
        xBytes += repeat * ((flags & 2) ? 1 : (flags & 16) ? 0 : 2);
        yBytes += repeat * ((flags & 4) ? 1 : (flags & 32) ? 0 : 2);
        i += repeat;
    }
    return p + xBytes + yBytes <= end;
}

bool outlineInside(const Bytes& d, std::uint32_t glyph, int depth) {
    const auto span = glyphSpan(d, glyph);
    if (!span) return false;
    const auto [at, end] = *span;
    if (at == end) return true;
    if (end - at < 10) return false;
    const std::uint32_t contours = u16(d, at);
    if (contours < 0x8000u) return simpleOutlineInside(d, at, end, contours);
    // The depth limit also ends the walk of a glyph that contains itself. A simple glyph at depth
    // 4 still passes, as it has returned above.
    if (depth >= kMaxGlyphNesting) return false;
    // Components: flags, glyph, offsets (as x and y values only), then an optional transform.
    for (std::uint64_t p = at + 10;;) {
        if (p + 4 > end) return false;
        const std::uint32_t flags = u16(d, p), component = u16(d, p + 2);
        if (!(flags & 2)) return false;
        p += 4 + ((flags & 1) ? 4 : 2) + ((flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0);
        if (p > end || !outlineInside(d, component, depth + 1)) return false;
        if (!(flags & 32)) return true;
    }
}

}  // namespace

bool hasSafeGlyphOutline(const Bytes& data, int glyph) {
    return glyph >= 0 && outlineInside(data, std::uint32_t(glyph), 0);
}

bool hasSafeTrueTypeTables(const Bytes& data) {
    // The order matters: 12 bytes must exist before the version and table count are read, and the
    // directory must fit before findTable walks it.
    return data.size() >= 12 && isTrueTypeOutlineFont(data) && directoryInside(data) && metricsTablesSane(data) &&
           characterMapHeaderSane(data) && kerningSane(data);
}

bool hasSafeCharacterMap(const Bytes& d, std::uint32_t offset) {
    if (!inside(d, offset, 4)) return false;
    switch (u16(d, offset)) {
        case 0: return inside(d, offset, std::max<std::uint32_t>(6, u16(d, offset + 2)));
        case 4: return segmentMapSane(d, offset);
        case 6: return inside(d, offset, 10) && inside(d, offset, 10 + 2ull * u16(d, offset + 8));
        case 12:
        // The 64-bit product keeps a large group count from wrapping; 3 groups need 52 bytes.
        case 13: return inside(d, offset, 16) && inside(d, offset, 16 + 12ull * u32(d, offset + 12));
        default: return false;
    }
}

}  // namespace engine::detail
