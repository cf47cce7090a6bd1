#!/usr/bin/env bash
# Builds the engine, the game, the simulator and their tests for a phone's processor with
# Debian's cross compilers, runs every test under qemu, and compares every example script's
# trace, rounded and unrounded, with the host simulator's, byte for byte.
# Usage: tools/scripts/cross-test.sh aarch64|armhf [HOST_BUILD_DIR]
# The host build (default build-test, ./test's) gives the assets and the host simulator; what
# it lacks of them is built first.
set -euo pipefail
cd "$(dirname "$0")/../.."
arch=${1:?usage: cross-test.sh aarch64|armhf [HOST_BUILD_DIR]}
host_build=${2:-build-test}
case "$arch" in
  aarch64) cross_packages=crossbuild-essential-arm64 qemu=qemu-aarch64-static sysroot=/usr/aarch64-linux-gnu ;;
  armhf) cross_packages=crossbuild-essential-armhf qemu=qemu-arm-static sysroot=/usr/arm-linux-gnueabihf ;;
  *) echo "cross-test.sh: unknown processor '$arch' (aarch64 or armhf)" >&2; exit 2 ;;
esac
tools/scripts/need-packages.sh $(cat tools/scripts/build-packages.txt tools/scripts/test-packages.txt \
  tools/scripts/cross-packages.txt) "$cross_packages"
jobs=$(nproc)

host_sim=$host_build/tools/sim/quilmore-sim
if [ ! -x "$host_sim" ] || [ ! -f "$host_build/assets.stamp" ]; then
  cmake -S . -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILMORE_SANITIZE=ON -DQUILMORE_WERROR=ON >/dev/null
  cmake --build "$host_build" -j "$jobs" --target quilmore-sim assets
fi

# Optimised as the host's release build, at -O2: GCC 12's -O3 warns of bounds it cannot know
# inside the standard library's string and vector code for these processors.
build=build-$arch
started=$SECONDS
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$arch.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DQUILMORE_WERROR=ON -DQUILMORE_DESKTOP=OFF -DQUILMORE_JNI=OFF \
  -DQUILMORE_HOST_ASSETS="$PWD/$host_build/assets" >/dev/null
cmake --build "$build" -j "$jobs"
built=$SECONDS
(cd "$build" && ctest --output-on-failure -j "$jobs")
tested=$SECONDS

# Each example as its "quilmore-sim ..." line runs it, on both machines, both ways.
traces=$build/traces
rm -rf "$traces"
mkdir -p "$traces"
differ=0
for script in examples/*.sim; do
  name=$(basename "$script" .sim)
  read -ra options <<<"$(grep -m1 'quilmore-sim ' "$script" | sed -E 's/.*quilmore-sim +//; s/ *[^ ]+\.sim *$//')"
  for mode in rounded unrounded; do
    flags=(--assets "$host_build/assets" "${options[@]}")
    [ "$mode" = unrounded ] && flags+=(--unrounded)
    "$host_sim" "${flags[@]}" "$script" >"$traces/$name.$mode.host"
    "$qemu" -L "$sysroot" "$build/tools/sim/quilmore-sim" "${flags[@]}" "$script" >"$traces/$name.$mode.$arch"
    if ! cmp "$traces/$name.$mode.host" "$traces/$name.$mode.$arch"; then
      differ=1
    fi
  done
done
compared=$SECONDS

echo "cross-test $arch: build $((built - started)) s, tests under qemu $((tested - built)) s," \
  "traces $((compared - tested)) s"
if [ "$differ" -ne 0 ]; then
  echo "cross-test $arch: traces differ from the host's (kept in $traces)" >&2
  exit 1
fi
echo "cross-test $arch: every example's trace, rounded and unrounded, is the host's byte for byte"
