#!/usr/bin/env bash
# Sets up a fresh Debian 12 or 13 machine and builds the program, then opens the window (run) or
# runs every test headless (test). Safe to run again: it installs only what is missing.
set -euo pipefail

mode=${1:-run}
case "$mode" in run | test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac
cd "$(dirname "$0")/.."

# What building and running needs; the layout's fonts come from fontconfig's metric-compatible
# substitutes (Liberation Serif for Times New Roman, DejaVu Sans for Verdana and Tahoma), and Qt's
# own texts (field menus, dialog buttons) in Russian from Qt's translations.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev fonts-liberation2
    fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n)
# The release build compiles and links with the flags Debian builds its packages with.
packages+=(dpkg-dev)
# What the tests need besides: a real X server and its tools for the end-to-end tests (openbox
# frames a window as a desktop does, xclip reads
# the X clipboards, poppler renders a saved PDF back and librsvg a saved SVG; a D-Bus session, the AT-SPI bus and pyatspi
# show what a screen reader is told, and Orca itself says what it speaks), the validators and Debian package tools for the packaging
# tests (CPack finds binaries with file, lintian checks the .deb, devscripts' hardening-check its
# binary, man-db indexes its manual pages, git dates the package; xdg-utils, shared-mime-info and
# GIO's gio say what a desktop makes of a task file), and clang with its runtime libraries for the libFuzzer
# targets.
if [ "$mode" = test ]; then
    packages+=(xvfb xauth xdotool imagemagick x11-utils python3 openbox xclip poppler-utils librsvg2-bin)
    packages+=(dbus-daemon at-spi2-core python3-pyatspi orca)
    packages+=(desktop-file-utils appstream file lintian devscripts man-db git)
    packages+=(xdg-utils shared-mime-info libglib2.0-bin)
    packages+=(clang libclang-rt-dev)
fi

# JOBS overrides the parallelism of the builds and the tests, for machines whose cores are shared.
export CMAKE_BUILD_PARALLEL_LEVEL=${JOBS:-$(nproc)}
export CTEST_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL

install_missing() {
    local missing=() package
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}"
}

stage() { # name, command...
    local name=$1 start=$SECONDS
    shift
    echo "=== $name"
    "$@"
    echo "=== $name: $((SECONDS - start)) s"
}

stage "install packages" install_missing
if [ "$mode" = run ]; then
    stage "configure" cmake --preset default
    stage "build" cmake --build --preset default
    exec build/default/src/velocity-graph
fi
# Each workflow configures, builds and runs its tests: every test, then all of them again with the
# sanitizers, then each fuzz target for a bounded time (a crash's report shows in the output, its
# input stays in build/fuzz/artifacts/).
stage "tests" cmake --workflow --preset default
stage "tests with sanitizers" cmake --workflow --preset asan
stage "fuzzing" cmake --workflow --preset fuzz
