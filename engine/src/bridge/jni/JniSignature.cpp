/*
 * Turns a JNI signature text into a list of parameter types and a result type, or into nothing if
 * any part of it is not supported. parseSignature() walks the text once with a shared position,
 * which readType() moves past each type it recognises. For (IF)V it yields Int and Float with a
 * Void result.
 */
#include "bridge/jni/JniSignature.h"

#include <string_view>

namespace engine::jni {
namespace {

constexpr std::string_view kString = "Ljava/lang/String;";

// Reads one type at text[at] and moves past it.
std::optional<JavaType> readType(std::string_view text, std::size_t& at) {
    if (at >= text.size()) return std::nullopt;
    switch (text[at]) {
    case 'V': ++at; return JavaType::Void;
    case 'I': ++at; return JavaType::Int;
    case 'F': ++at; return JavaType::Float;
    case 'Z': ++at; return JavaType::Boolean;
    default: break;
    }
    // The whole class name with its semicolon must match, so other object types and arrays are
    // refused.
    if (text.substr(at, kString.size()) == kString) {
        at += kString.size();
        return JavaType::String;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Signature> parseSignature(const std::string& text) {
    const std::string_view view = text;
    if (view.empty() || view[0] != '(') return std::nullopt;
    Signature signature;
    std::size_t at = 1;
    while (at < view.size() && view[at] != ')') {
        const auto type = readType(view, at);
        // V is a type only as a result, so (V)V is refused.
        if (!type || *type == JavaType::Void) return std::nullopt;
        signature.parameters.push_back(*type);
    }
    if (at >= view.size()) return std::nullopt;
    ++at;
    const auto result = readType(view, at);
    // The position must now be at the very end: (I)VI fails because of the trailing I.
    if (!result || (*result != JavaType::Void && *result != JavaType::String) || at != view.size()) {
        return std::nullopt;
    }
    signature.result = *result;
    return signature;
}

}  // namespace engine::jni
