// Text between the engine's UTF-8 and Java's UTF-16. The JNI "UTF" string functions use modified
// UTF-8, which writes characters beyond U+FFFF as two three-byte halves, so the bridge converts
// itself and hands Java plain UTF-16.
#pragma once

#include <string>

namespace engine::jni {

// Each malformed byte becomes U+FFFD.
std::u16string utf16FromUtf8(const std::string& text);
// Each unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(const std::u16string& text);

}  // namespace engine::jni
