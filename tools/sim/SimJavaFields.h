// A Java call's trace fields printed straight, byte for byte as the JSON printer would print
// them: the banner's height is asked every second, and building the event costs more than the
// rest of the call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/JavaBridge.h"

// Appends the text in quotes, as the JSON printer writes it, when it needs no escaping: printable
// ASCII without quote or backslash. Returns false, with out as it was, otherwise.
bool appendPlainString(std::string& out, std::string_view text);

// Appends `"method":…,"sig":…,"args":[…]` and, with a result, `,"result":…`. Returns false,
// with out as it was, when a value needs more than the plain printer does (an argument that is
// not an int, a text with a quote, a backslash, a control or a non-ASCII character).
bool appendJavaFields(std::string& out, const std::string& method, const std::string& signature,
                      const std::vector<engine::JavaArg>& args, const std::string* result);
