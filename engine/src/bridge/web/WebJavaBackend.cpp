// Static Java calls answered by the page's objects (webbridge.js).
#include "bridge/web/WebJavaBackend.h"

#include <cstdlib>

extern "C" {
int quilmore_java_has(const char* classPath, const char* method, const char* signature);
void quilmore_java_call_void(const char* classPath, const char* method, const int* args, int count);
// A malloc'd UTF-8 string, or nullptr for a null answer.
char* quilmore_java_call_string(const char* classPath, const char* method);
}

namespace engine {
namespace {

class WebJavaBackend final : public JavaBackend {
public:
    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override {
        return quilmore_java_has(classPath.c_str(), method.c_str(), signature.c_str()) != 0;
    }

    void callVoid(const std::string& classPath, const std::string& method, const std::string&,
                  const std::vector<int>& args) override {
        quilmore_java_call_void(classPath.c_str(), method.c_str(), args.data(), int(args.size()));
    }

    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string&) override {
        char* answer = quilmore_java_call_string(classPath.c_str(), method.c_str());
        if (!answer) return std::nullopt;
        std::string text(answer);
        std::free(answer);
        return text;
    }
};

}  // namespace

std::unique_ptr<JavaBackend> createWebJavaBackend() {
    return std::make_unique<WebJavaBackend>();
}

}  // namespace engine
