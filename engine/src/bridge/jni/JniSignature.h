// The JNI method signatures the bridge can call: int, float, boolean and String parameters, and a
// void or String result.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::jni {

enum class JavaType { Void, Int, Float, Boolean, String };

struct Signature {
    std::vector<JavaType> parameters;
    JavaType result = JavaType::Void;
};

// std::nullopt for a malformed signature or one with a type the bridge does not pass.
std::optional<Signature> parseSignature(const std::string& text);

}  // namespace engine::jni
