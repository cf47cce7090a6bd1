#!/usr/bin/env bash
# Builds the web site into build-web/site from the assets of a host build, and packs that folder
# as build-web/quilmore-site-VERSION.tar.gz (one folder, quilmore/) for any static host: every
# address in it is relative, so it is served as it is, at the root or under any sub-path.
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
version=$(sed -n '1s/^quilmore (\([^)]*\)).*/\1/p' packaging/changelog)
rm -f build-web/quilmore-site-*.tar.gz
tar -C build-web --sort=name --owner=0 --group=0 --numeric-owner --transform 's|^site|quilmore|' \
  -czf "build-web/quilmore-site-$version.tar.gz" site
echo "web-build.sh: build-web/site, packed as build-web/quilmore-site-$version.tar.gz"
