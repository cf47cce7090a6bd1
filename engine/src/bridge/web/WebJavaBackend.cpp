// Static Java calls answered by the page's objects (webbridge.js); arguments go over as JSON.
#include "bridge/web/WebJavaBackend.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

extern "C" {
int quilmore_java_has(const char* classPath, const char* method, const char* signature);
// The method's answer as a malloc'd UTF-8 string, or nullptr for null, undefined or a method
// that threw.
char* quilmore_java_call(const char* classPath, const char* method, const char* argumentsJson);
}

namespace engine {
namespace {

void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        // JSON needs escapes only for quotes, backslashes and control characters. The cast below
        // matters where char is signed: bytes of multi-byte UTF-8 characters would be negative and
        // be taken for control characters.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string toJson(const std::vector<JavaArg>& args) {
    std::string out = "[";
    for (const JavaArg& arg : args) {
        // Each argument writes at least one character, so a length above one means something
        // already follows the bracket. The arguments 3, true and a give [3,true,"a"].
        if (out.size() > 1) out += ',';
        if (const int* i = std::get_if<int>(&arg)) {
            out += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&arg)) {
            char number[32];
            // Nine significant digits are enough to get the same float back; 0.1f is written as
            // 0.100000001.
            std::snprintf(number, sizeof number, "%.9g", static_cast<double>(*f));
            out += number;
        } else if (const bool* b = std::get_if<bool>(&arg)) {
            out += *b ? "true" : "false";
        } else {
            appendQuoted(out, std::get<std::string>(arg));
        }
    }
    return out + "]";
}

std::optional<std::string> call(const std::string& classPath, const std::string& method,
                                const std::vector<JavaArg>& args) {
    // The temporary JSON string lives until the end of this statement, so its pointer is valid for
    // the whole call.
    char* answer = quilmore_java_call(classPath.c_str(), method.c_str(), toJson(args).c_str());
    if (!answer) return std::nullopt;
    // Copied before the buffer is freed; the buffer belongs to this function and came from malloc,
    // so free() must release it.
    std::string text(answer);
    std::free(answer);
    return text;
}

class WebJavaBackend final : public JavaBackend {
public:
    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override {
        // This is the only place where the signature goes over to the page. Calls send just the
        // class path and method name, so they cannot tell overloads apart.
        return quilmore_java_has(classPath.c_str(), method.c_str(), signature.c_str()) != 0;
    }

    void callVoid(const std::string& classPath, const std::string& method, const std::string&,
                  const std::vector<JavaArg>& args) override {
        // Any answer is dropped, but going through call() still frees its buffer.
        call(classPath, method, args);
    }

    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string&, const std::vector<JavaArg>& args) override {
        return call(classPath, method, args);
    }
};

}  // namespace

std::unique_ptr<JavaBackend> createWebJavaBackend() {
    return std::make_unique<WebJavaBackend>();
}

}  // namespace engine
