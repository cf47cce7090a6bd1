// The native methods the activity calls, bound to its class when the library loads. Every
// call comes on the activity's render thread (touches and keys are queued onto it).
#include "engine/platform/Android.h"

#include <iterator>
#include <string>

#include "platform/android/AndroidPlatform.h"

namespace engine {

namespace {

JavaVM* keptVm = nullptr;
AndroidPlatform::StartHook startHook = nullptr;
// The run of the game. It lives as long as the process (Android ends it without asking), so
// it is never destroyed, only replaced once a run has ended.
AndroidPlatform* session = nullptr;

std::string textOf(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

void JNICALL nativeStart(JNIEnv* env, jclass, jobject assets, jstring filesDir) {
    if (session && !session->hasEnded()) return;  // a new activity over the running game
    delete session;
    session = new AndroidPlatform(keptVm, startHook);
    session->start(env, assets, textOf(env, filesDir));
}

void JNICALL nativeSurfaceCreated(JNIEnv*, jclass) {
    if (session) session->surfaceCreated();
}

void JNICALL nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    if (session) session->surfaceChanged(width, height);
}

void JNICALL nativeSurfaceLost(JNIEnv*, jclass) {
    if (session) session->surfaceLost();
}

jboolean JNICALL nativeDrawFrame(JNIEnv*, jclass) {
    return session && session->refresh() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL nativeTouch(JNIEnv*, jclass, jint pointerId, jint action, jfloat x, jfloat y) {
    if (session) session->pointer(pointerId, action, x, y);
}

void JNICALL nativeBack(JNIEnv*, jclass) {
    if (session) session->backKey();
}

void JNICALL nativePause(JNIEnv*, jclass) {
    if (session) session->background();
}

void JNICALL nativeResume(JNIEnv*, jclass) {
    if (session) session->foreground();
}

template <typename Function>
JNINativeMethod method(const char* name, const char* signature, Function* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

jint androidLoad(JavaVM* vm, const AndroidGame& game) {
    JNIEnv* env = nullptr;
    if (!vm || !game.nativeClass || !game.start ||
        vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    jclass natives = env->FindClass(game.nativeClass);
    if (!natives) return JNI_ERR;  // the pending NoClassDefFoundError fails the load
    const JNINativeMethod methods[] = {
        method("start", "(Ljava/lang/Object;Ljava/lang/String;)V", &nativeStart),
        method("surfaceCreated", "()V", &nativeSurfaceCreated),
        method("surfaceChanged", "(II)V", &nativeSurfaceChanged),
        method("surfaceLost", "()V", &nativeSurfaceLost),
        method("drawFrame", "()Z", &nativeDrawFrame),
        method("touch", "(IIFF)V", &nativeTouch),
        method("back", "()V", &nativeBack),
        method("pause", "()V", &nativePause),
        method("resume", "()V", &nativeResume),
    };
    const jint bound = env->RegisterNatives(natives, methods, static_cast<jint>(std::size(methods)));
    env->DeleteLocalRef(natives);
    if (bound != JNI_OK) return JNI_ERR;  // the pending NoSuchMethodError fails the load
    keptVm = vm;
    startHook = game.start;
    return JNI_VERSION_1_6;
}

}  // namespace engine
