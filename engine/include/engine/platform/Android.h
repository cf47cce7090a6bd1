// The Android glue: what the game's library gives the activity's VM. The library's JNI_OnLoad
// hands androidLoad the application's start hook and the Java class that declares the native
// methods the activity calls; from then on those calls drive one engine frame, all of them on
// the activity's render thread.
#pragma once

#include <jni.h>

namespace engine {

struct AndroidGame {
    // The class of the static native methods, as JNI names it ("org/quilmore/game/QuilmoreNative").
    const char* nativeClass = nullptr;
    // The application's native start hook, called with the render thread's JNIEnv*.
    void (*start)(void* javaEnvironment) = nullptr;
};

// Keeps the VM and binds the class's native methods. The JNI version the glue needs, or
// JNI_ERR when the class or one of its methods is missing (the library then fails to load).
jint androidLoad(JavaVM* vm, const AndroidGame& game);

}  // namespace engine
