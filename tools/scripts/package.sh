#!/usr/bin/env bash
# Builds the game's Debian package for amd64 or arm64 (Raspberry Pi 4 and 5, arm64 laptops) into
# build-package/quilmore_VERSION_ARCH.deb and checks it with lintian, desktop-file-validate and
# appstreamcli. The host build (default build-test, ./test's) gives the assets and draws the
# icons; what it lacks of them is built first. arm64 is built with Debian's cross compiler
# against the target's own SDL2 and GLES libraries, fetched from Debian into the build folder.
# Usage: tools/scripts/package.sh amd64|arm64 [HOST_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
arch=${1:?usage: package.sh amd64|arm64 [HOST_BUILD_DIR]}
host_build=${2:-build-test}
packages=($(cat tools/scripts/package-packages.txt))
case "$arch" in
  amd64) ;;
  arm64) packages+=($(cat tools/scripts/cross-packages.txt) crossbuild-essential-arm64) ;;
  *) echo "package.sh: unknown architecture '$arch' (amd64 or arm64)" >&2; exit 2 ;;
esac
tools/scripts/need-packages.sh $(cat tools/scripts/build-packages.txt) "${packages[@]}"
jobs=${QUILMORE_JOBS:-$(nproc)}

if [ ! -x "$host_build/tools/assetgen/quilmore-assetgen" ] || [ ! -f "$host_build/assets.stamp" ]; then
  cmake -S . -B "$host_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILMORE_SANITIZE=ON -DQUILMORE_WERROR=ON >/dev/null
  cmake --build "$host_build" -j "$jobs" --target assets
fi

version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
work=build-package/$arch
root=$work/debian/quilmore
out=build-package/quilmore_${version}_$arch.deb
rm -rf "$root"
mkdir -p "$work"

# Debian's hardening and optimisation flags for the target, as a package of Debian's gets them.
export DEB_HOST_ARCH=$arch DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cross=()
if [ "$arch" = arm64 ]; then
  libraries=$(tools/scripts/target-libraries.sh arm64 "$work/target")
  # The target's libraries' own dependencies are not fetched: only the program's symbols are checked.
  ldflags="$ldflags -Wl,--allow-shlib-undefined"
  # GCC notes where arm64's passing of some pairs changed in GCC 10.1: nothing here links older code.
  cxxflags="$cxxflags -Wno-psabi"
  cross=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64.cmake" -DQUILMORE_CROSS_LIBRARIES="$PWD/$libraries/root")
  strip=aarch64-linux-gnu-strip
else
  strip=strip
fi
cmake -S . -B "$work/build" "${cross[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_C_FLAGS="$cflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SKIP_RPATH=ON -DQUILMORE_WERROR=ON -DQUILMORE_TESTS=OFF -DQUILMORE_JNI=OFF \
  -DQUILMORE_HOST_ASSETS="$PWD/$host_build/assets" -DQUILMORE_INSTALLED_ASSET_DIR=/usr/share/games/quilmore >/dev/null
cmake --build "$work/build" -j "$jobs" --target quilmore

# The manual page names every option the program takes (where the program can run here).
if [ "$arch" = amd64 ]; then
  for option in $("$work/build/tools/desktop/quilmore" --help | grep -o -- '--[a-z]\+' | sort -u); do
    grep -qF -- "\\-\\-${option#--}" packaging/quilmore.6 ||
      { echo "package.sh: packaging/quilmore.6 does not describe $option" >&2; exit 1; }
  done
fi

# The tree as installed.
install -D -m 755 "$work/build/tools/desktop/quilmore" "$root/usr/games/quilmore"
"$strip" --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/games/quilmore"
install -d "$root/usr/share/games/quilmore"
install -m 644 "$host_build"/assets/* "$root/usr/share/games/quilmore/"
"$host_build/tools/assetgen/quilmore-assetgen" --desktop-icons "$root/usr/share/icons/hicolor" >/dev/null
install -D -m 644 packaging/org.example.quilmore.desktop "$root/usr/share/applications/org.example.quilmore.desktop"
released=$(dpkg-parsechangelog -l packaging/changelog -S Date)
install -d "$root/usr/share/metainfo"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$(date -u -d "$released" +%F)/" packaging/org.example.quilmore.metainfo.xml \
  >"$root/usr/share/metainfo/org.example.quilmore.metainfo.xml"
install -d "$root/usr/share/man/man6" "$root/usr/share/doc/quilmore"
sed "s/@VERSION@/$version/" packaging/quilmore.6 | gzip -9n >"$root/usr/share/man/man6/quilmore.6.gz"
gzip -9n <packaging/changelog >"$root/usr/share/doc/quilmore/changelog.gz"
install -m 644 packaging/copyright "$root/usr/share/doc/quilmore/copyright"
# Every file and folder as a package's: owned by root (dpkg-deb --root-owner-group), no write
# bit for others, and the times of the release, so the same sources give the same package.
find "$root" -type d -exec chmod 755 {} +
find "$root" -exec touch --no-dereference -d "$released" {} +

# Depends from the libraries the program links, as Debian's own packages compute it, and EGL,
# which SDL opens at run time to make the OpenGL ES context. Recommended: Mesa's drivers, for a
# system that has no other (a driver of the graphics card's maker serves as well), and the
# sound library, which is loaded when sound opens (the game plays silently without it).
mkdir -p "$root/DEBIAN"
printf 'Source: quilmore\n\nPackage: quilmore\nArchitecture: any\n' >"$work/debian/control"
shlib_dirs=()
if [ "$arch" = arm64 ]; then
  for unpacked in "$libraries"/packages/*; do shlib_dirs+=(-S"$PWD/$unpacked"); done
fi
linked=$(cd "$work" && dpkg-shlibdeps -O "${shlib_dirs[@]}" debian/quilmore/usr/games/quilmore | sed -n 's/^shlibs:Depends=//p')
depends="$linked, libegl1"
installed_size=$(du -sk --apparent-size "$root" | cut -f1)
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
cat >"$root/DEBIAN/control" <<EOF
Package: quilmore
Version: $version
Architecture: $arch
Maintainer: $(dpkg-parsechangelog -l packaging/changelog -S Maintainer)
Installed-Size: $installed_size
Depends: $depends
Recommends: libgl1-mesa-dri, libsdl2-mixer-2.0-0
Section: games
Priority: optional
Homepage: https://quilmore.example.org/
Description: spot the seven differences in fifty pictures
 Every level is one picture whose upper and lower halves show the same
 scene, except in seven places: find them all before the clock runs out
 and before three wrong taps cost your three lives. Fifty levels in three
 chapters open one after another as you win; some are played at night by
 torchlight, against a robot, or as a rapid rush.
EOF
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
rm -f "$out"
dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
echo "package.sh: $out"
echo "package.sh: Depends: $depends"

# Debian's checks: no lintian error or warning, a valid desktop entry and valid AppStream metainfo.
lintian --fail-on error,warning "$out"
desktop-file-validate "$root/usr/share/applications/org.example.quilmore.desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/org.example.quilmore.metainfo.xml"
echo "package.sh: lintian, desktop-file-validate and appstreamcli passed"
