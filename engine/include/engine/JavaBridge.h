// Calls of static Java methods on the application's Java side. On a device a JNI backend does
// the work; elsewhere a scripted backend answers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class JavaBackend {
public:
    virtual ~JavaBackend() = default;
    virtual bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) = 0;
    virtual void callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                          const std::vector<int>& args) = 0;
    // std::nullopt stands for a null Java string.
    virtual std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                                  const std::string& signature) = 0;
};

// What a successful lookup found; holds a local reference to the class until released.
struct JavaMethod {
    std::string classPath;
    std::string method;
    std::string signature;
    bool classReferenced = false;
};

class JavaBridge {
public:
    static void setBackend(std::unique_ptr<JavaBackend> backend);
    // Without a backend every lookup fails.
    static JavaBackend* backend();

    // Looks up a static method by class path ("com/x/Y"), name and JNI signature ("(I)V").
    // On failure logs one line, returns false and leaves info without a class reference.
    static bool getStaticMethodInfo(JavaMethod& info, const std::string& classPath, const std::string& method,
                                    const std::string& signature);
    static void callStaticVoidMethod(const JavaMethod& info, const std::vector<int>& args = {});
    // The returned string as UTF-8 text; a null string gives "".
    static std::string callStaticStringMethod(const JavaMethod& info);
    static void releaseClassReference(JavaMethod& info);
};

}  // namespace engine
