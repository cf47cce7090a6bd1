#!/usr/bin/env bash
# Compiles the Android glue and the JNI bridge for ARCH (aarch64 or armhf) against Debian's
# copies of the NDK's headers, warnings as errors, in BUILD_DIR. Compile only.
set -euo pipefail
arch=${1:?usage: android-headers-check.sh ARCH BUILD_DIR}
build=${2:?usage: android-headers-check.sh ARCH BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake -S "$root/tools/android-headers" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$arch.cmake" >/dev/null
cmake --build "$build" -j 2
