#!/usr/bin/env bash
# Fetches the Debian 12 packages of another architecture that the window program links against
# (SDL2, OpenGL ES and the C and C++ runtimes, with their headers) through an apt of its own in
# FOLDER, so the host's dpkg is left as it is. Unpacks them into FOLDER/root (for the compiler)
# and each into FOLDER/packages/NAME with its control files (for dpkg-shlibdeps). Prints FOLDER.
# Usage: tools/scripts/target-libraries.sh ARCH FOLDER
set -euo pipefail
arch=${1:?usage: target-libraries.sh ARCH FOLDER}
folder=${2:?usage: target-libraries.sh ARCH FOLDER}
wanted=(libc6 libgcc-s1 libstdc++6 libsdl2-2.0-0 libsdl2-dev libsdl2-mixer-2.0-0 libsdl2-mixer-dev
  libgles2 libgles-dev libglvnd0 libgl-dev libegl-dev)
mkdir -p "$folder/apt/lists/partial" "$folder/apt/archives/partial" "$folder/debs"
: >"$folder/apt/status"
sources=$folder/apt/sources.list
printf 'deb [arch=%s signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian %s main\n' \
  "$arch" bookworm "$arch" bookworm-updates >"$sources"
printf 'deb [arch=%s signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main\n' \
  "$arch" >>"$sources"
apt_options=(-o APT::Architecture="$arch" -o APT::Architectures::="$arch" -o Dir::Etc::SourceList="$PWD/$sources"
  -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$PWD/$folder/apt/lists"
  -o Dir::State::status="$PWD/$folder/apt/status" -o Dir::Cache="$PWD/$folder/apt" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
stamp=$folder/fetched
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "${wanted[*]}" ]; then
  apt-get "${apt_options[@]}" update -qq >&2
  rm -rf "$folder/debs" "$folder/root" "$folder/packages"
  mkdir -p "$folder/debs" "$folder/packages"
  (cd "$folder/debs" && apt-get "${apt_options[@]}" download -qq "${wanted[@]/%/:$arch}" >&2)
  for deb in "$folder"/debs/*.deb; do
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -x "$deb" "$folder/root"
    dpkg-deb -x "$deb" "$folder/packages/$name"
    dpkg-deb -e "$deb" "$folder/packages/$name/DEBIAN"
  done
  echo "${wanted[*]}" >"$stamp"
fi
echo "$folder"
