/*
 * Cuts text into lines and words as views into the caller's characters, so the results hold only
 * as long as that text does.
 */
#include "engine/TextPieces.h"

#include "engine/Numbers.h"

namespace engine {

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // "a\n\nb\n" gives "a", "" and "b": a closing newline adds no empty line, and an empty text
    // gives no lines at all.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> textWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isAsciiSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isAsciiSpace(line[i])) ++i;
        // After trailing spaces i still equals start, so no empty word is added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace engine
