#!/usr/bin/env bash
# Remakes the README's three screenshots in docs/ (the main menu, a level in play, a level
# complete), with the game in an offscreen window: no display needed.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/scripts/need-packages.sh $(cat tools/scripts/build-packages.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUILMORE_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target quilmore assets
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
ls -l docs/main-menu.png docs/level.png docs/level-complete.png
