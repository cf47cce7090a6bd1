/*
 * Plays script steps by calling static methods of a Java driver class through JNI. The calls that
 * return nothing go through call(), which looks the class up on first use and turns a Java
 * exception into a C++ one. Script steps give points on a 768 by 1024 design plane, converted by
 * pixelX() and pixelY(), while fingerDown(), fingerUp() and touch() take surface pixels. start()
 * must come before ended(), which uses the class reference that call() keeps.
 */
#include "tests/android/ActivityTarget.h"

#include <cmath>
#include <cstdarg>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "inspect/SimDump.h"
#include "tests/jni/JavaSide.h"
#include "tests/jni/TestJvm.h"

namespace {

constexpr const char* kDriver = "org/quilmore/game/ActivityDriver";
constexpr int kFinger = 0;

}  // namespace

ActivityTarget::ActivityTarget(int width, int height, std::string library, std::string assets, std::string files)
    : width_(width), height_(height), library_(std::move(library)), assets_(std::move(assets)),
      files_(std::move(files)) {}

// The arguments must match the JNI signature in number and type, as nothing checks them at compile
// time. Floats travel as doubles through the variable arguments, which is what JNI expects for F.
void ActivityTarget::call(const char* method, const char* signature, ...) {
    JNIEnv* env = jni_test::env();
    if (!driver_) {
        jclass local = env->FindClass(kDriver);
        if (!local) throw std::runtime_error("no activity driver on the class path");
        // A local reference is not valid for keeping across native calls, so the member holds a
        // global one.
        driver_ = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    jmethodID id = env->GetStaticMethodID(driver_, method, signature);
    if (!id) throw std::runtime_error(std::string("the driver has no ") + method);
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(driver_, id, args);
    va_end(args);
    // A pending Java exception has to be cleared before ordinary JNI calls may follow. Its
    // description is printed first, since clearing discards it.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error(std::string("the driver's ") + method + " threw");
    }
}

// Once per test: a script played after another goes on with the same run.
bool ActivityTarget::start(std::string*) {
    if (started_) return true;
    // Set before the driver is called, so a create that throws is not tried a second time.
    started_ = true;
    JNIEnv* env = jni_test::env();
    jstring library = env->NewStringUTF(library_.c_str());
    jstring assets = env->NewStringUTF(assets_.c_str());
    jstring files = env->NewStringUTF(files_.c_str());
    call("create", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V", library, assets, files, width_,
         height_);
    // Released by hand, because native code that was not called from Java has no returning frame
    // to free local references.
    env->DeleteLocalRef(library);
    env->DeleteLocalRef(assets);
    env->DeleteLocalRef(files);
    return true;
}

// Leaves started_ set, so a script played afterwards goes on with this new run instead of calling
// create.
void ActivityTarget::startAgain() {
    JNIEnv* env = jni_test::env();
    jstring assets = env->NewStringUTF(assets_.c_str());
    jstring files = env->NewStringUTF(files_.c_str());
    call("start", "(Ljava/lang/String;Ljava/lang/String;)V", assets, files);
    env->DeleteLocalRef(assets);
    env->DeleteLocalRef(files);
    newSurface();
}

void ActivityTarget::javaAnswer(const std::string& method, const std::string& value) {
    // Each byte becomes one UTF-16 unit, so value has to be plain ASCII.
    jni_test::setAnswer(method, std::u16string(value.begin(), value.end()));
}

void ActivityTarget::javaMissing(const std::string& method) {
    jni_test::setFailing(method);
}

void ActivityTarget::wait(double seconds) {
    // Time is counted in frames of 1/60 s: 8.7 s is 522 frames. Rounding keeps a product just
    // below a whole number from losing a frame.
    frames(static_cast<int>(std::lround(seconds * 60.0)));
}

void ActivityTarget::tap(float x, float y) {
    call("tap", "(IFF)V", kFinger, pixelX(x), pixelY(y));
}

void ActivityTarget::down(float x, float y) {
    fingerDown(kFinger, pixelX(x), pixelY(y), true);
}

void ActivityTarget::move(float x, float y) {
    // Action 2 is Android's ACTION_MOVE.
    touch(kFinger, 2, pixelX(x), pixelY(y));
}

void ActivityTarget::up(float x, float y) {
    fingerUp(kFinger, pixelX(x), pixelY(y), true);
}

void ActivityTarget::back() {
    call("back", "()V");
}

void ActivityTarget::background() {
    call("pause", "()V");
}

void ActivityTarget::foreground() {
    call("resume", "()V");
}

nlohmann::ordered_json ActivityTarget::dump() {
    return dumpShownScene();
}

void ActivityTarget::reportError(int line, const std::string& text, const std::string& reason) {
    // Records a non-fatal failure, so the test itself carries on after it.
    ADD_FAILURE() << "script line " << line << " (" << text << "): " << reason;
}

// Makes its own JNI call because call() handles void methods and is not const. driver_ must
// already be set by an earlier call().
bool ActivityTarget::ended() const {
    JNIEnv* env = jni_test::env();
    jmethodID id = env->GetStaticMethodID(driver_, "isFinished", "()Z");
    if (!id) throw std::runtime_error("the driver has no isFinished");
    const bool finished = env->CallStaticBooleanMethod(driver_, id) == JNI_TRUE;
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error("the driver's isFinished threw");
    }
    return finished;
}

void ActivityTarget::frames(int count) {
    call("frames", "(I)V", count);
}

void ActivityTarget::fingerDown(int pointer, float x, float y, bool alone) {
    call("down", "(IFFZ)V", pointer, x, y, alone ? JNI_TRUE : JNI_FALSE);
}

void ActivityTarget::fingerUp(int pointer, float x, float y, bool last) {
    call("up", "(IFFZ)V", pointer, x, y, last ? JNI_TRUE : JNI_FALSE);
}

void ActivityTarget::touch(int pointer, int action, float x, float y) {
    call("touch", "(IIFF)V", pointer, action, x, y);
}

void ActivityTarget::loseSurface() {
    call("loseSurface", "()V");
}

void ActivityTarget::newSurface() {
    // The size is the one given at construction, so the pixel conversions still hold on the new
    // surface.
    call("newSurface", "(II)V", width_, height_);
}

// On a surface 384 wide, 367 becomes 183.5.
float ActivityTarget::pixelX(float x) const {
    return x * static_cast<float>(width_) / 768.0f;
}

float ActivityTarget::pixelY(float y) const {
    return (1024.0f - y) * static_cast<float>(height_) / 1024.0f;
}
