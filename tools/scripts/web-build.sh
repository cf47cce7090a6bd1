#!/usr/bin/env bash
# Builds the web site into build-web/site from the assets of a host build.
# Usage: tools/scripts/web-build.sh HOST_BUILD_DIR (its assets target must be built).
set -euo pipefail
cd "$(dirname "$0")/../.."
host_build=${1:?usage: web-build.sh HOST_BUILD_DIR}
tools/scripts/need-packages.sh $(cat tools/scripts/web-packages.txt)
# Debian's Emscripten finds its JavaScript modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel -DQUILMORE_WERROR=ON -DQUILMORE_TESTS=OFF \
  -DQUILMORE_HOST_ASSETS="$PWD/$host_build/assets" >/dev/null
cmake --build build-web -j "${QUILMORE_JOBS:-$(nproc)}"
