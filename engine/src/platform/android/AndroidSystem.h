// What the glue takes from the system it runs on. On a device these are Android's (the asset
// manager, the device log, GLSurfaceView's context, the wall clock); the glue's tests on a
// desktop VM link stand-ins of their own in their place.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace engine::android {

// MotionEvent's actions as the activity passes them (getActionMasked()).
inline constexpr int kActionDown = 0;
inline constexpr int kActionUp = 1;
inline constexpr int kActionMove = 2;
inline constexpr int kActionCancel = 3;
inline constexpr int kActionPointerDown = 5;
inline constexpr int kActionPointerUp = 6;

// The assets the activity handed over (its AssetManager); nullptr when the object is not one.
std::unique_ptr<AssetOpener> openAssets(JNIEnv* env, jobject assets);
// The device's log.
LogSink systemLog();
// Called when a surface was created: its GPU context is current on this thread afterwards.
// False, with the reason, when there is none.
bool useNewSurfaceContext(std::string* error);
// How the engine frame's clock counts the steps of a refresh.
ClockMode frameClock();

}  // namespace engine::android
