/*
 * Decodes UTF-8 one sequence at a time, taking the length from the lead byte and then consuming
 * either the whole sequence or one bad byte, and separately cuts text into lines.
 */
#include "text/Utf8.h"

namespace engine::detail {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0, minimum = 0;
        if (lead < 0x80) { length = 1; code = lead; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; minimum = 0x10000; }
        // Length is still 0 for a stray continuation byte, and a sequence cut off by the end fails
        // before its missing bytes are read.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = isContinuation(byte);
            // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
            code = (code << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are as malformed as a bad byte.
        valid = valid && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            out.push_back(code);
            i += length;
        } else {
            out.push_back(kReplacementCharacter);
            // Skipping one byte only lets a good character after a broken lead survive: C3 41
            // gives U+FFFD, then A.
            ++i;
        }
    }
    return out;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

}  // namespace engine::detail
