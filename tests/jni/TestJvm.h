// The one Java VM of the test process, started on first use with the game's Java class on its class
// path, JNI checking on, and everything the VM prints kept for the tests to read.
#pragma once

#include <jni.h>

#include <string>

namespace jni_test {

JavaVM* vm();
// The calling thread's environment; the thread must be attached.
JNIEnv* env();
// What the VM printed since the last call (its -Xcheck:jni warnings among it), and forgets it.
std::string takeVmOutput();
// JNI local references held by every thread, as the VM's tool interface counts its roots.
int liveLocalReferences();
// Threads the VM knows of, its own included.
int liveThreads();

}  // namespace jni_test
