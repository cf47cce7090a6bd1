// A Java call's trace fields printed straight, byte for byte as the JSON printer would print
// them: the banner's height is asked every second, and building the event costs more than the
// rest of the call.
#pragma once

#include <string>
#include <vector>

#include "engine/JavaBridge.h"

// Appends `"method":…,"sig":…,"args":[…]` and, with a result, `,"result":…`. Returns false,
// with out as it was, when a value needs more than the plain printer does (an argument that is
// not an int, a text with a quote, a backslash, a control or a non-ASCII character).
bool appendJavaFields(std::string& out, const std::string& method, const std::string& signature,
                      const std::vector<engine::JavaArg>& args, const std::string* result);
