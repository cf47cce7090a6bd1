// The Java bridge on a real Java VM through JNI: on a device the activity's VM, in the tests a
// VM started in the process. Install it as the platform services' Java side (or with
// JavaBridge::setBackend). Calls come from one thread at a time (the engine's main thread); a
// thread the VM does not know yet is attached on its first call and leaves the VM when it ends.
#pragma once

#include <jni.h>

#include <map>
#include <set>
#include <string>

#include "engine/JavaBridge.h"

namespace engine {

class JniJavaBackend : public JavaBackend {
public:
    explicit JniJavaBackend(JavaVM* vm);
    ~JniJavaBackend() override;
    JniJavaBackend(const JniJavaBackend&) = delete;
    JniJavaBackend& operator=(const JniJavaBackend&) = delete;

    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override;
    void callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                  const std::vector<JavaArg>& args) override;
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature, const std::vector<JavaArg>& args) override;

private:
    struct Found {
        jclass javaClass = nullptr;
        jmethodID method = nullptr;
    };

    // The calling thread's environment, attaching the thread if need be; nullptr (logged) when the
    // VM refuses it.
    JNIEnv* envFor(const std::string& key);
    // The class and method, looked up once and kept; a failed lookup is kept as a failure.
    Found find(JNIEnv* env, const std::string& classPath, const std::string& method, const std::string& signature);
    jclass findClass(JNIEnv* env, const std::string& classPath, const std::string& key);
    // Makes the call with arguments converted as the signature says. result, given for a String
    // method, is left empty for a null answer or when the arguments do not fit or Java threw.
    void call(const std::string& classPath, const std::string& method, const std::string& signature,
              const std::vector<JavaArg>& args, std::optional<std::string>* result);
    // Clears a pending exception and logs it, once per key; true when there was one.
    bool clearException(JNIEnv* env, const std::string& key);
    void logOnce(const std::string& key, const std::string& text);

    JavaVM* vm_;
    // Global references by class path; nullptr for a class that could not be found.
    std::map<std::string, jclass> classes_;
    // By class path, method name and signature; nullptr for a method that could not be found.
    std::map<std::string, jmethodID> methods_;
    std::set<std::string> logged_;
};

}  // namespace engine
