// Calls of static Java methods on the application's Java side. On a device a JNI backend does
// the work; elsewhere a scripted backend answers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One argument of a static call: a Java int, float, boolean or String (UTF-8 text), in the
// order and of the kinds the signature names.
using JavaArg = std::variant<int, float, bool, std::string>;

class JavaBackend {
public:
    virtual ~JavaBackend() = default;
    virtual bool hasStaticMethod(const std::string& classPath, const std::string& method,
                                 const std::string& signature) = 0;
    virtual void callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                          const std::vector<JavaArg>& args) = 0;
    // std::nullopt stands for a null Java string, or for a call that failed on the Java side.
    virtual std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                                  const std::string& signature, const std::vector<JavaArg>& args) = 0;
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
    static void callStaticVoidMethod(const JavaMethod& info, const std::vector<JavaArg>& args = {});
    // The returned string as UTF-8 text; a null string gives "".
    static std::string callStaticStringMethod(const JavaMethod& info, const std::vector<JavaArg>& args = {});
    static void releaseClassReference(JavaMethod& info);
};

}  // namespace engine
