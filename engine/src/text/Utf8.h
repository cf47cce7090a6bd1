// UTF-8 decoding that never fails: each malformed byte becomes U+FFFD.
#pragma once

#include <string>
#include <vector>

namespace engine::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decodeUtf8(const std::string& text);
// The text cut at each '\n'; an empty text is one empty line.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace engine::detail
