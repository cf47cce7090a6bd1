/*
 * Writes a call's trace fields as JSON text onto a caller's string without building a JSON value.
 * Both entry points test their values before the first append, so a refusal leaves the string as
 * it was and the caller can still use the full printer.
 */
#include "tools/sim/SimJavaFields.h"

namespace {

// Printable ASCII but the two characters JSON escapes.
bool isPlain(std::string_view text) {
    for (const char c : text) {
        // A byte of 0x80 or more is negative where char is signed and fails the first test; where
        // char is unsigned it fails the second.
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

void appendField(std::string& out, const char* key, const std::string& text) {
    out += '"';
    out += key;
    out += "\":\"";
    out += text;
    out += '"';
}

}  // namespace

bool appendPlainString(std::string& out, std::string_view text) {
    if (!isPlain(text)) {
        return false;
    }
    out += '"';
    out += text;
    out += '"';
    return true;
}

bool appendJavaFields(std::string& out, const std::string& method, const std::string& signature,
                      const std::vector<engine::JavaArg>& args, const std::string* result) {
    if (!isPlain(method) || !isPlain(signature) || (result && !isPlain(*result))) {
        return false;
    }
    for (const engine::JavaArg& arg : args) {
        if (!std::holds_alternative<int>(arg)) {
            return false;
        }
    }
    appendField(out, "method", method);
    out += ',';
    appendField(out, "sig", signature);
    out += ",\"args\":[";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        // The loop above has proved this an int, so std::get cannot throw halfway through the
        // text.
        out += std::to_string(std::get<int>(args[i]));
    }
    out += ']';
    if (result) {
        out += ',';
        appendField(out, "result", *result);
    }
    return true;
}
