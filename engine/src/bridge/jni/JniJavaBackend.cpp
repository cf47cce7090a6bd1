// Static calls on the VM: class and method ids looked up once and kept, every exception cleared
// right after the call that raised it, and every local reference dropped with its call's frame.
#include <optional>
#include <variant>
#include <vector>

#include "bridge/jni/JniSignature.h"
#include "bridge/jni/JniStrings.h"
#include "engine/Log.h"
#include "engine/bridge/Jni.h"

namespace engine {
namespace {

constexpr const char* kTag = "jni";

// The JDK's jni.h takes void** where Android's takes JNIEnv**; this converts to either.
struct EnvSlot {
    JNIEnv** env;
    // The compiler picks the conversion that matches the parameter type of AttachCurrentThread.
    operator void**() const { return reinterpret_cast<void**>(env); }
    operator JNIEnv**() const { return env; }
};

// A thread the bridge attached leaves the VM when it ends.
struct AttachedThread {
    // Stays null on threads that were already attached, so their end does not detach them here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

JNIEnv* currentEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    // A thread the VM already knows gets its environment here and is not marked for detaching.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (vm->AttachCurrentThread(EnvSlot{&env}, nullptr) != JNI_OK) return nullptr;
    // Set only after a successful attach, which makes the thread_local's destructor undo exactly
    // that attach.
    attachedThread.vm = vm;
    return env;
}

// Every local reference made while it lives goes when it ends.
class LocalFrame {
public:
    // A failed push leaves an exception pending, so the owner must test pushed() and clear it
    // before going on.
    LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {}
    ~LocalFrame() {
        // Popping without a successful push would remove a frame that belongs to someone else. The
        // nullptr means no reference is carried out to the outer frame.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// True, with the exception cleared, when one was pending.
bool dropException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Copies the UTF-16 units out, so there is no buffer to hand back to the VM. On failure the
// exception stays pending for the caller to clear.
std::optional<std::string> readString(JNIEnv* env, jstring text) {
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) return std::nullopt;
    return jni::utf8FromUtf16(units);
}

// The length counts UTF-16 units, not bytes, and no terminator is needed. Null means the VM could
// not make the string and left an exception pending; otherwise the result is a local reference
// owned by the current frame.
jstring makeString(JNIEnv* env, const std::string& text) {
    const std::u16string units = jni::utf16FromUtf8(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// What the throwable says of itself (its class and message).
std::string describe(JNIEnv* env, jthrowable thrown) {
    // Must run with no exception pending, since it calls into Java. Whatever goes wrong in here is
    // dropped without a log, because clearException() would call describe() again.
    LocalFrame frame(env, 4);
    if (!frame.pushed()) {
        dropException(env);
        return "an exception (no room to describe it)";
    }
    const jclass throwable = env->GetObjectClass(thrown);
    const jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    if (dropException(env) || !toString) return "an exception";
    const auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (dropException(env) || !text) return "an exception";
    const auto described = readString(env, text);
    if (dropException(env) || !described) return "an exception";
    return *described;
}

// Fills values as the signature's parameters say; false when the arguments do not fit them or a
// String could not be made (then an exception is pending).
bool convertArguments(JNIEnv* env, const jni::Signature& signature, const std::vector<JavaArg>& args,
                      std::vector<jvalue>& values) {
    // Equal sizes let one index serve the arguments, the parameters and the values below.
    if (args.size() != signature.parameters.size()) return false;
    values.assign(args.size(), jvalue{});
    for (std::size_t i = 0; i < args.size(); ++i) {
        const JavaArg& arg = args[i];
        switch (signature.parameters[i]) {
        case jni::JavaType::Int:
            // There is no conversion between types: an int given for a float parameter is refused,
            // as is a bool given for an int.
            if (!std::holds_alternative<int>(arg)) return false;
            values[i].i = std::get<int>(arg);
            break;
        case jni::JavaType::Float:
            if (!std::holds_alternative<float>(arg)) return false;
            values[i].f = std::get<float>(arg);
            break;
        case jni::JavaType::Boolean:
            if (!std::holds_alternative<bool>(arg)) return false;
            values[i].z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
            break;
        case jni::JavaType::String:
            if (!std::holds_alternative<std::string>(arg)) return false;
            // The new reference lives in the caller's LocalFrame, so values must not be used after
            // that frame ends.
            values[i].l = makeString(env, std::get<std::string>(arg));
            if (!values[i].l) return false;
            break;
        // parseSignature() refuses void as a parameter, so a parsed signature does not lead here.
        case jni::JavaType::Void:
            return false;
        }
    }
    return true;
}

// The signature is part of the key, so overloads get separate entries: class a/B, method run and
// signature (I)V give a/B.run(I)V. The same key serves the method cache and the set of logged
// problems.
std::string keyOf(const std::string& classPath, const std::string& method, const std::string& signature) {
    return classPath + "." + method + signature;
}

}  // namespace

JniJavaBackend::JniJavaBackend(JavaVM* vm) : vm_(vm) {}

JniJavaBackend::~JniJavaBackend() {
    JNIEnv* env = currentEnv(vm_);
    if (!env) return;
    for (const auto& [classPath, javaClass] : classes_) {
        // Classes that were not found are kept as null entries and have nothing to delete.
        if (javaClass) env->DeleteGlobalRef(javaClass);
    }
}

bool JniJavaBackend::hasStaticMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature) {
    const std::string key = keyOf(classPath, method, signature);
    // Checked before the VM is asked, so a method whose arguments could not be converted is never
    // reported as present.
    if (!jni::parseSignature(signature)) {
        logOnce(key, "the bridge cannot call " + key + ": a type it does not pass");
        return false;
    }
    JNIEnv* env = envFor(key);
    // The lookup also fills the class and method caches, so a later call finds its ids ready.
    return env && find(env, classPath, method, signature).method;
}

void JniJavaBackend::callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<JavaArg>& args) {
    call(classPath, method, signature, args, nullptr);
}

std::optional<std::string> JniJavaBackend::callString(const std::string& classPath, const std::string& method,
                                                      const std::string& signature,
                                                      const std::vector<JavaArg>& args) {
    std::optional<std::string> answer;
    // The answer stays empty when the call fails at any step and also when Java returns null.
    call(classPath, method, signature, args, &answer);
    return answer;
}

void JniJavaBackend::call(const std::string& classPath, const std::string& method, const std::string& signature,
                          const std::vector<JavaArg>& args, std::optional<std::string>* result) {
    const std::string key = keyOf(classPath, method, signature);
    const auto parsed = jni::parseSignature(signature);
    // The result pointer decides the kind of call: null asks for a void method, anything else for
    // one that returns a String. A signature with the other result is refused, as the JNI function
    // used must match the method's return type.
    const jni::JavaType wanted = result ? jni::JavaType::String : jni::JavaType::Void;
    if (!parsed || parsed->result != wanted) {
        logOnce(key, "the bridge cannot call " + key + (result ? " for a String" : " as a void method"));
        return;
    }
    JNIEnv* env = envFor(key);
    if (!env) return;
    const Found found = find(env, classPath, method, signature);
    if (!found.method) return;

    // Room for the String arguments and the answer.
    LocalFrame frame(env, static_cast<jint>(args.size()) + 2);
    // The frame holds one slot for each argument plus two, so three arguments ask for five. It
    // ends on every return below and takes the argument strings and the answer with it.
    if (!frame.pushed()) {
        clearException(env, key);
        return;
    }
    std::vector<jvalue> values;
    if (!convertArguments(env, *parsed, args, values)) {
        // Conversion fails in two ways. A String that could not be made left an exception, which
        // is cleared and logged here; with none pending, the arguments did not match the
        // signature.
        if (!clearException(env, key)) logOnce(key, "arguments that do not fit " + key);
        return;
    }
    if (!result) {
        env->CallStaticVoidMethodA(found.javaClass, found.method, values.data());
        clearException(env, key);
        return;
    }
    const auto answer =
        static_cast<jstring>(env->CallStaticObjectMethodA(found.javaClass, found.method, values.data()));
    // The exception is tested first, because the returned value means nothing once the method has
    // thrown.
    if (clearException(env, key) || !answer) return;
    *result = readString(env, answer);
    // readString() leaves its own exception pending, and it must not reach the next JNI call.
    clearException(env, key);
}

JNIEnv* JniJavaBackend::envFor(const std::string& key) {
    JNIEnv* env = currentEnv(vm_);
    if (!env) logOnce(key, "no Java environment on this thread for " + key);
    return env;
}

JniJavaBackend::Found JniJavaBackend::find(JNIEnv* env, const std::string& classPath, const std::string& method,
                                           const std::string& signature) {
    const std::string key = keyOf(classPath, method, signature);
    const jclass javaClass = findClass(env, classPath, key);
    if (!javaClass) return {};
    // A failed lookup is stored as a null id, so a missing method is asked for only once. Stored
    // ids stay valid because the global reference in classes_ keeps the class loaded.
    auto known = methods_.find(key);
    if (known == methods_.end()) {
        jmethodID id = env->GetStaticMethodID(javaClass, method.c_str(), signature.c_str());
        // A missing method raises an exception as well as giving null, so it must be cleared
        // before any other JNI call.
        if (clearException(env, key)) id = nullptr;
        known = methods_.emplace(key, id).first;
    }
    return {javaClass, known->second};
}

jclass JniJavaBackend::findClass(JNIEnv* env, const std::string& classPath, const std::string& key) {
    auto known = classes_.find(classPath);
    if (known == classes_.end()) {
        // Stays null when the class is not found, and that null is cached too: the class is not
        // searched for again.
        jclass global = nullptr;
        const jclass local = env->FindClass(classPath.c_str());
        if (!clearException(env, key) && local) {
            // A local reference is valid only on this thread and until its frame ends; the cache
            // needs one that outlives both.
            global = static_cast<jclass>(env->NewGlobalRef(local));
            // Lookups run outside the call's LocalFrame, and an attached native thread has no Java
            // caller whose return would free the reference.
            env->DeleteLocalRef(local);
        }
        known = classes_.emplace(classPath, global).first;
    }
    if (!known->second) logOnce(key, "no class " + classPath + " for " + key);
    return known->second;
}

bool JniJavaBackend::clearException(JNIEnv* env, const std::string& key) {
    if (!env->ExceptionCheck()) return false;
    const jthrowable thrown = env->ExceptionOccurred();
    // The throwable is fetched before the clear, which would lose it, and described after it,
    // since describe() calls Java methods.
    env->ExceptionClear();
    // The test comes first so that a method that throws on every call is not described each time
    // just to have the text thrown away.
    if (!logged_.contains(key)) logOnce(key, key + ": " + describe(env, thrown));
    env->DeleteLocalRef(thrown);
    return true;
}

void JniJavaBackend::logOnce(const std::string& key, const std::string& text) {
    // Only the first problem of a key is logged; a different one later under the same key stays
    // silent.
    if (logged_.insert(key).second) log(LogPriority::Warning, kTag, text);
}

}  // namespace engine
