/*
 * Converts text between UTF-8 and UTF-16 by way of whole code points. Going to UTF-16, decoded
 * code points beyond U+FFFF are split into surrogate pairs; coming back, pairs are joined and
 * written by appendUtf8(). Broken input is replaced, so neither direction reports failure.
 */
#include "bridge/jni/JniStrings.h"

#include "text/Utf8.h"

namespace engine::jni {
namespace {

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The leading byte carries the top bits and each following byte six more: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u16string utf16FromUtf8(const std::string& text) {
    std::u16string out;
    // Enough for any input, as a character never takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    for (char32_t code : detail::decodeUtf8(text)) {
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // The remaining 20 bits are split in halves of ten. U+1F600 leaves F600, which gives
            // D83D and DE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return out;
}

std::string utf8FromUtf16(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // The bounds test comes before the look at the next unit, so a high surrogate at the end
        // counts as unpaired.
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half was used up with the high one; without this step it would be read again
            // as unpaired.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, detail::kReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine::jni
