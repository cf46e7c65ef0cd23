#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds the program, then opens the window (run) or runs
# every test headless (test). Safe to run again: it installs only what is missing.
set -euo pipefail

mode=${1:-run}
case "$mode" in run | test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac
cd "$(dirname "$0")/.."

# What building and running needs; the layout's fonts come from fontconfig's metric-compatible
# substitutes (Liberation Serif for Times New Roman, DejaVu Sans for Verdana and Tahoma).
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools fonts-liberation2 fonts-dejavu-core
    fonts-dejavu-extra)
# What the tests need besides: a real X server and its tools for the end-to-end tests, and the
# validators and Debian package tools for the packaging tests (CPack finds binaries with file).
if [ "$mode" = test ]; then
    packages+=(xvfb xauth xdotool imagemagick x11-utils python3)
    packages+=(desktop-file-utils appstream dpkg-dev file)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}"
fi

jobs=$(nproc)
cmake --preset default
cmake --build --preset default -j "$jobs"

if [ "$mode" = run ]; then
    exec build/default/src/velocity-graph
fi
ctest --preset default -j "$jobs"
