#!/usr/bin/env bash
# Remakes the README's screenshots in docs/ (the main menu, a level in play, a level complete,
# a level zoomed 1x, 2x and 4x about its smallest difference, a night level zoomed, and the
# puzzle of one date at 1x and 2x), with the game in an offscreen window: no display needed.
# QUILMORE_JOBS=N builds with N jobs instead of one per core.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/scripts/need-packages.sh $(cat tools/scripts/build-packages.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUILMORE_TESTS=OFF >/dev/null
cmake --build build -j "${QUILMORE_JOBS:-$(nproc)}" --target quilmore assets
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Small enough for a README (under 150 KB each): 300 x 400 pixels.
shot() {
  local file=$1
  shift
  build/tools/desktop/quilmore --frame 300x400 --settings "$scratch/settings" --screenshot "docs/$file" "$@" >/dev/null
  rm -f "$scratch/settings"
}
shot main-menu.png --at 3 --start MainScene
shot level.png --at 2.5 --start SimpleLevel --set levelbgnumber=2
# The level-won example ends as the overlay starts to pop; two seconds more show it whole.
cp examples/level-won.sim "$scratch/won.sim"
echo "wait 2" >> "$scratch/won.sim"
shot level-complete.png --start SimpleLevel --set levelbgnumber=1 --script "$scratch/won.sim"
# Level 41 about its sixth difference, the smallest: three wheel notches make 2x, six 4x.
for notches in 0 3 6; do
  printf 'wait 1\nwheel 694 653 %s\nwait 0.5\n' "$notches" > "$scratch/zoom.sim"
  shot "zoom-$((2 ** (notches / 3)))x.png" --start SimpleLevel --set levelbgnumber=41 --script "$scratch/zoom.sim"
done
# Level 44 at night, 2x, while the torch's holes light both copies of the same place.
printf 'wait 9.6\nwheel 640 600 3\nwait 0.4\n' > "$scratch/night.sim"
shot zoom-night.png --start SimpleLevel --set levelbgnumber=44 --script "$scratch/night.sim"
# Today's puzzle of 2027-01-03, whole and at 2x about its first difference.
daily='wait 1\ntapnode dailyButton\nwait 1\ntapnode dailyPlayButton\nwait 1\n'
printf "$daily" > "$scratch/daily.sim"
shot daily-1x.png --start MainScene --date 2027-01-03 --script "$scratch/daily.sim"
printf "${daily}wheel 284 801 3\nwait 0.5\n" > "$scratch/daily.sim"
shot daily-2x.png --start MainScene --date 2027-01-03 --script "$scratch/daily.sim"
ls -l docs/main-menu.png docs/level.png docs/level-complete.png docs/zoom-*.png docs/daily-*.png
