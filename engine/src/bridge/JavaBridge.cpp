// Static Java calls through the installed backend; a method is only called after its lookup succeeded.
#include "engine/JavaBridge.h"

#include "engine/Log.h"
#include "runtime/StatesFirst.h"

namespace engine {
namespace {

std::unique_ptr<JavaBackend>& installed() {
    static std::unique_ptr<JavaBackend> backend;
    return backend;
}

// The flag alone is not enough: the backend can be replaced by null after the lookup that set it.
bool isCallable(const JavaMethod& info) {
    return info.classReferenced && installed();
}

}  // namespace

// Touching the static builds it now. Statics are destroyed in reverse order of construction, so
// whatever is built after this call is gone before the backend is.
void detail::makeJavaState() {
    installed();
}

void JavaBridge::setBackend(std::unique_ptr<JavaBackend> backend) {
    installed() = std::move(backend);
}

JavaBackend* JavaBridge::backend() {
    return installed().get();
}

bool JavaBridge::getStaticMethodInfo(JavaMethod& info, const std::string& classPath, const std::string& method,
                                     const std::string& signature) {
    // Written before the lookup, so a failed one still leaves the names in info but with the flag
    // false, and later calls through it do nothing.
    info = JavaMethod{classPath, method, signature, false};
    if (!installed() || !installed()->hasStaticMethod(classPath, method, signature)) {
        log(LogPriority::Warning, "JavaBridge", "no static method " + classPath + "." + method + signature);
        return false;
    }
    info.classReferenced = true;
    return true;
}

void JavaBridge::callStaticVoidMethod(const JavaMethod& info, const std::vector<JavaArg>& args) {
    if (isCallable(info)) installed()->callVoid(info.classPath, info.method, info.signature, args);
}

std::string JavaBridge::callStaticStringMethod(const JavaMethod& info, const std::vector<JavaArg>& args) {
    if (!isCallable(info)) return "";
    // A missing answer and an empty one look the same to the caller.
    return installed()->callString(info.classPath, info.method, info.signature, args).value_or("");
}

void JavaBridge::releaseClassReference(JavaMethod& info) {
    // Only the flag is dropped; info needs a new lookup before it can be called again.
    info.classReferenced = false;
}

}  // namespace engine
