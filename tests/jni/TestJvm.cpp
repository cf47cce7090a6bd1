/*
 * Hosts the one Java VM of the test process and measures what is alive in it. The first call that
 * needs the VM starts it through theVm(), with a tool interface beside it that counts local
 * references and threads. What the VM prints goes through keepOutput into a buffer shared under a
 * mutex, and takeVmOutput empties it. Threads are not attached here: env() only looks up the
 * current one.
 */
#include "tests/jni/TestJvm.h"

#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace jni_test {
namespace {

std::mutex outputMutex;
std::string output;

jint JNICALL keepOutput(FILE*, const char* format, va_list args) {
    va_list again;
    va_copy(again, args);
    // The first pass only measures and uses up args, so the second needs its own copy. For "ab" it
    // gives 2, and the buffer gets 3 characters with the terminator.
    const int length = std::vsnprintf(nullptr, 0, format, args);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    const std::lock_guard lock(outputMutex);
    output += text.data();
    return length;
}

struct Vm {
    JavaVM* vm = nullptr;
    jvmtiEnv* tools = nullptr;
};

Vm start() {
    std::string classPath = "-Djava.class.path=" QUILMORE_STAGEKIT_JAR;
    std::vector<JavaVMOption> options = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        // The test process keeps SIGINT, SIGTERM, SIGHUP and SIGQUIT to itself.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
    };
    JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(options.size()), options.data(), JNI_FALSE};
    Vm started;
    JNIEnv* mainEnv = nullptr;
    if (JNI_CreateJavaVM(&started.vm, reinterpret_cast<void**>(&mainEnv), &args) != JNI_OK) {
        throw std::runtime_error("the Java VM did not start");
    }
    // FollowReferences needs the tagging capability, even though no object is tagged here.
    jvmtiCapabilities wanted{};
    wanted.can_tag_objects = 1;
    if (started.vm->GetEnv(reinterpret_cast<void**>(&started.tools), JVMTI_VERSION_1_2) != JNI_OK ||
        started.tools->AddCapabilities(&wanted) != JVMTI_ERROR_NONE) {
        throw std::runtime_error("the Java VM offers no tool interface for counting references");
    }
    return started;
}

// Started once: a process can create only one VM.
const Vm& theVm() {
    // Initialisation of a local static is thread-safe. The thread that gets here first is attached
    // by JNI_CreateJavaVM, so env() works on it at once.
    static const Vm started = start();
    return started;
}

jint JNICALL countLocal(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong, jlong*,
                        jlong*, jint, void* count) {
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) ++*static_cast<int*>(count);
    // Only the roots matter: do not follow references on from them.
    return 0;
}

}  // namespace

JavaVM* vm() {
    return theVm().vm;
}

JNIEnv* env() {
    JNIEnv* current = nullptr;
    if (vm()->GetEnv(reinterpret_cast<void**>(&current), JNI_VERSION_1_6) != JNI_OK) {
        throw std::runtime_error("this thread is not attached to the Java VM");
    }
    return current;
}

std::string takeVmOutput() {
    const std::lock_guard lock(outputMutex);
    return std::exchange(output, {});
}

// Walks from the heap roots and counts the local references of all threads, not just the caller's,
// so a single figure means little: compare one taken before the work with one taken after.
int liveLocalReferences() {
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &countLocal;
    int count = 0;
    if (theVm().tools->FollowReferences(0, nullptr, nullptr, &callbacks, &count) != JVMTI_ERROR_NONE) {
        throw std::runtime_error("the Java VM did not walk its references");
    }
    return count;
}

int liveThreads() {
    JNIEnv* current = env();
    jint count = 0;
    jthread* threads = nullptr;
    if (theVm().tools->GetAllThreads(&count, &threads) != JVMTI_ERROR_NONE) {
        throw std::runtime_error("the Java VM did not list its threads");
    }
    for (jint i = 0; i < count; ++i) {
        // GetAllThreads makes a local reference for each thread. Left alone, they would show up in
        // the next liveLocalReferences count. The array itself is the tool interface's memory and
        // goes back through Deallocate.
        current->DeleteLocalRef(threads[i]);
    }
    theVm().tools->Deallocate(reinterpret_cast<unsigned char*>(threads));
    return count;
}

}  // namespace jni_test
