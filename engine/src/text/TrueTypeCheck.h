// Bounds checks for TrueType data before the font parser, which trusts every offset, reads it.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

// The tables the metrics need are present and lie inside the data, with sane counts.
bool hasSafeTrueTypeTables(const std::vector<unsigned char>& data);
// The character map subtable at this offset (the one the parser chose) can be searched safely.
bool hasSafeCharacterMap(const std::vector<unsigned char>& data, std::uint32_t offset);
// The glyph's outline, and those of the glyphs it is made of, lie inside the glyph table and
// nest only a few deep (the parser follows components without limit).
bool hasSafeGlyphOutline(const std::vector<unsigned char>& data, int glyph);

}  // namespace engine::detail
