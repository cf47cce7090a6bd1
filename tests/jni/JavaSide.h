// The test's own way to "com/kelvaro/sdk/KelvaroStagekit", in plain JNI and UTF-16, apart from
// the bridge under test: sets answers and failures and reads back the calls that arrived.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/KelvaroMethods.h"

namespace jni_test {

inline constexpr const char* kStagekit = kelvaro::kJavaClass;

void resetJavaSide();
// std::nullopt answers a Java null.
void setAnswer(const std::string& method, const std::optional<std::u16string>& text);
void setFailing(const std::string& method);
// Each call since the last take: method name, descriptor and arguments, Strings in quotes with
// every non-ASCII UTF-16 unit as \uXXXX.
std::vector<std::string> takeCalls();

}  // namespace jni_test
