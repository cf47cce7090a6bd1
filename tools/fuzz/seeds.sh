#!/bin/sh
# Copies the generator's files that make good fuzzing seeds into SEEDS/<target>/.
# Usage: seeds.sh ASSETS SEEDS
set -eu
assets=$1 seeds=$2
rm -rf "$seeds"
mkdir -p "$seeds/png_picture" "$seeds/particle_plist" "$seeds/truetype_font" "$seeds/manifest" "$seeds/daily_pool"
# Small pictures only: a level picture would slow every run down.
find "$assets" -maxdepth 1 -name '*.png' -size -12k -exec cp {} "$seeds/png_picture/" \;
cp "$assets"/*.plist "$seeds/particle_plist/"
cp "$assets"/*.ttf "$seeds/truetype_font/"
cp "$assets"/Daily_Pool_*.txt "$seeds/daily_pool/"
if [ -f "$assets/manifest.txt" ]; then cp "$assets/manifest.txt" "$seeds/manifest/"; fi
