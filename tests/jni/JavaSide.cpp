/*
 * Calls the Java class's static test helpers straight through JNI. The public functions share one
 * path: withMethod opens a local frame, looks up the class and method and hands them to a lambda,
 * which makes the call. After lookups, calls and string copies, check turns a pending Java
 * exception into a C++ one that names the step. The calling thread must already be attached to the
 * VM, since env() throws otherwise.
 */
#include "tests/jni/JavaSide.h"

#include <jni.h>

#include <algorithm>
#include <stdexcept>

#include "tests/jni/TestJvm.h"

namespace jni_test {
namespace {

void check(JNIEnv* env, const char* what) {
    // JNI allows few calls while an exception is pending, so it is cleared before the throw
    // unwinds into code that may use the VM again.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error(std::string("the Java side failed to ") + what);
    }
}

// Runs body inside a local frame with the class and a static method of the stage kit.
template <typename Body>
auto withMethod(const char* name, const char* signature, Body body) {
    JNIEnv* e = env();
    if (e->PushLocalFrame(8) != JNI_OK) throw std::runtime_error("no room for local references");
    struct Pop {
        JNIEnv* e;
        // Runs on return and on a throw alike. The nullptr carries no reference out, so a body
        // must not return a jobject or jstring.
        ~Pop() { e->PopLocalFrame(nullptr); }
    } pop{e};
    const jclass stagekit = e->FindClass(kStagekit);
    check(e, "load its class");
    const jmethodID method = e->GetStaticMethodID(stagekit, name, signature);
    check(e, name);
    return body(e, stagekit, method);
}

jstring javaString(JNIEnv* e, const std::u16string& text) {
    const jstring made = e->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    check(e, "make a string");
    return made;
}

// Widens byte by byte, which is right only for ASCII: a two-byte UTF-8 letter would become two
// wrong units.
jstring javaString(JNIEnv* e, const std::string& ascii) {
    return javaString(e, std::u16string(ascii.begin(), ascii.end()));
}

}  // namespace

void resetJavaSide() {
    withMethod("reset", "()V", [](JNIEnv* e, jclass stagekit, jmethodID method) {
        e->CallStaticVoidMethod(stagekit, method);
        check(e, "reset");
    });
}

void setAnswer(const std::string& method, const std::optional<std::u16string>& text) {
    withMethod("answer", "(Ljava/lang/String;Ljava/lang/String;)V", [&](JNIEnv* e, jclass stagekit, jmethodID call) {
        const jstring answer = text ? javaString(e, *text) : nullptr;
        e->CallStaticVoidMethod(stagekit, call, javaString(e, method), answer);
        check(e, "set an answer");
    });
}

void setFailing(const std::string& method) {
    withMethod("fail", "(Ljava/lang/String;)V", [&](JNIEnv* e, jclass stagekit, jmethodID call) {
        e->CallStaticVoidMethod(stagekit, call, javaString(e, method));
        check(e, "set a failing method");
    });
}

std::vector<std::string> takeCalls() {
    const std::string lines = withMethod("takeCalls", "()Ljava/lang/String;", [](JNIEnv* e, jclass stagekit,
                                                                                  jmethodID method) {
        const auto text = static_cast<jstring>(e->CallStaticObjectMethod(stagekit, method));
        check(e, "hand over its calls");
        // The lines are ASCII by construction, so each UTF-16 unit is one character.
        std::u16string units(static_cast<std::size_t>(e->GetStringLength(text)), u'\0');
        e->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
        check(e, "read its calls");
        return std::string(units.begin(), units.end());
    });
    std::vector<std::string> calls;
    std::size_t start = 0;
    while (start < lines.size()) {
        // A last line without a newline runs to the end: in "a\nb" the second find gives npos, min
        // makes it 3, and "b" is taken. A closing newline adds no empty entry.
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        calls.push_back(lines.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

}  // namespace jni_test
