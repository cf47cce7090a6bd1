// Text cut into lines and words the way std::getline and `stream >> word` cut it, without the
// streams (whose locale machinery is a large part of the web program).
#pragma once

#include <string_view>
#include <vector>

namespace engine {

// The lines between line feeds; a line feed at the very end starts no further line.
std::vector<std::string_view> textLines(std::string_view text);

// The runs of characters between white space (isAsciiSpace).
std::vector<std::string_view> textWords(std::string_view line);

}  // namespace engine
