// The game's library as the activity loads it: the VM finds JNI_OnLoad here.
#include <jni.h>

#include "app/QuilmoreApp.h"
#include "engine/platform/Android.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    return engine::androidLoad(vm, {"org/quilmore/game/QuilmoreNative", &quilmore_native_start});
}
