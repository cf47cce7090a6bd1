// The Java side in a browser: static calls reach JavaScript objects of the page, one per class
// path, with the same method names; each object lists its methods' signatures.
#pragma once

#include <memory>

#include "engine/JavaBridge.h"

namespace engine {

std::unique_ptr<JavaBackend> createWebJavaBackend();

}  // namespace engine
