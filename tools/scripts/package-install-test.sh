#!/usr/bin/env bash
# Proves the amd64 package installs as a player installs it: in a clean Debian 12 (debootstrap
# --variant=minbase), `apt-get install ./quilmore_*.deb` pulls in what it needs, the program
# finds its assets with no build tree and writes the splash under SDL's offscreen driver, a won
# level is saved in $XDG_DATA_HOME/quilmore/settings, and `apt-get remove` takes every file of
# the package and leaves that progress alone.
# Usage: tools/scripts/package-install-test.sh [PACKAGE] (default: build-package's amd64 one)
# The minbase system is kept in build-package/bookworm-minbase.tar.gz and made again when missing,
# so a first run needs only Debian's registry.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -ne 0 ]; then
  echo "package-install-test.sh: skipped, a chroot needs root" >&2
  exit 0
fi
tools/scripts/need-packages.sh $(cat tools/scripts/package-packages.txt)
version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
deb=${1:-build-package/quilmore_${version}_amd64.deb}
[ -f "$deb" ] || { echo "package-install-test.sh: no package $deb (tools/scripts/package.sh amd64)" >&2; exit 2; }
mirror=http://deb.debian.org/debian
base=build-package/bookworm-minbase.tar.gz
root=build-package/chroot
mounted=""
cleanup() {
  if [ -n "$mounted" ]; then umount "$root/proc" || true; fi
  rm -rf "$root"
}
trap cleanup EXIT
rm -rf "$root"
mkdir -p "$root"
# A kept base that cannot be unpacked (a disk that filled up) is made again.
if [ -f "$base" ] && ! tar -C "$root" -xzf "$base"; then
  rm -rf "$base" "$root"
  mkdir -p "$root"
fi
if [ ! -f "$base" ]; then
  debootstrap --variant=minbase bookworm "$root" "$mirror" >build-package/debootstrap.log 2>&1 ||
    { tail -n 20 build-package/debootstrap.log >&2; exit 1; }
  tar -C "$root" -czf "$base.part" . && mv "$base.part" "$base"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mounted=yes
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
fail() { echo "package-install-test.sh: $*" >&2; exit 1; }

in_root apt-get update -qq
in_root apt-get install -y -qq "./tmp/$(basename "$deb")" >build-package/chroot-install.log 2>&1 ||
  { tail -n 20 build-package/chroot-install.log >&2; fail "apt-get install failed"; }
pulled=$(grep -c '^Setting up ' build-package/chroot-install.log)
echo "package-install-test.sh: apt-get install set up $pulled packages, quilmore among them"

[ "$(in_root /usr/games/quilmore --version)" = "quilmore $version" ] || fail "quilmore --version is not 'quilmore $version'"
# A player's session, with a home of its own; nothing of a build tree is reachable in the chroot.
player=(env HOME=/home/player XDG_DATA_HOME=/home/player/data SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
mkdir -p "$root/home/player"
in_root "${player[@]}" /usr/games/quilmore --screenshot /tmp/splash.png --at 1 ||
  fail "the installed program did not write the splash"
cp "$root/tmp/splash.png" build-package/chroot-splash.png
/usr/bin/python3 - build-package/chroot-splash.png <<'EOF' || fail "the splash is not a picture of the game"
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
colours = shot.resize((32, 32)).getcolors(1024) or []
assert shot.width >= 300 and shot.height >= 400 and len(colours) > 20, (shot.size, len(colours))
EOF
cp examples/level-won.sim "$root/tmp/"
in_root "${player[@]}" /usr/games/quilmore --start SimpleLevel --set levelbgnumber=1 --script /tmp/level-won.sim \
  --screenshot /tmp/won.png >/dev/null || fail "the installed program did not play a level"
progress=$root/home/player/data/quilmore/settings
grep -qx 'LevelnumberString=2' "$progress" || fail "the won level is not saved in \$XDG_DATA_HOME/quilmore/settings"

in_root dpkg-query -L quilmore >build-package/chroot-files.txt
in_root apt-get remove -y -qq quilmore >build-package/chroot-remove.log 2>&1 ||
  { tail -n 20 build-package/chroot-remove.log >&2; fail "apt-get remove failed"; }
left=()
while read -r path; do
  [ "$path" != /. ] && [ -e "$root$path" ] || continue
  # A folder stays only when another package has it too.
  if [ -d "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then continue; fi
  left+=("$path")
done <build-package/chroot-files.txt
[ ${#left[@]} -eq 0 ] || fail "apt-get remove left ${left[*]}"
grep -qx 'LevelnumberString=2' "$progress" || fail "apt-get remove took the player's progress"
echo "package-install-test.sh: installed, played (splash in build-package/chroot-splash.png), removed;" \
  "$(wc -l <build-package/chroot-files.txt) paths of the package gone, the player's progress kept"
