#!/usr/bin/env bash
# Checks the arm64 package without an arm64 system to install it in (this machine has no binfmt
# to run a foreign chroot): the same files as the amd64 package, which was installed and played,
# an arm64 program, and every library it links provided by a package of its Depends.
# Usage: tools/scripts/package-cross-check.sh (after package.sh amd64 and package.sh arm64)
set -euo pipefail
cd "$(dirname "$0")/../.."
version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
amd64=build-package/quilmore_${version}_amd64.deb
arm64=build-package/quilmore_${version}_arm64.deb
fail() { echo "package-cross-check.sh: $*" >&2; exit 1; }
files() { dpkg-deb -c "$1" | awk '{print $1, $NF}' | LC_ALL=C sort; }
diff <(files "$amd64") <(files "$arm64") || fail "the two packages do not hold the same files"
[ "$(dpkg-deb -f "$arm64" Architecture)" = arm64 ] || fail "$arm64 is not for arm64"
program=build-package/arm64/debian/quilmore/usr/games/quilmore
readelf -h "$program" | grep -q 'Machine: *AArch64' || fail "the program is not an arm64 one"
depends=$(dpkg-deb -f "$arm64" Depends)
for soname in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  owner=$(find build-package/arm64/target/packages -name "$soname" | sed -n 's|^build-package/arm64/target/packages/\([^/]*\)/.*|\1|p' | head -n 1)
  [ -n "$owner" ] || fail "no package of the target provides $soname"
  tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$owner" || fail "$soname is $owner's, which Depends does not name"
done
echo "package-cross-check.sh: $arm64 holds the amd64 package's files, an arm64 program," \
  "and Depends names every library it links: $depends"
