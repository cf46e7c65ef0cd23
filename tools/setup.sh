#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds the program, then opens the window (run) or runs
# every test headless (test). Safe to run again: it installs only what is missing.
set -euo pipefail

mode=${1:-run}
case "$mode" in run | test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac
cd "$(dirname "$0")/.."

# What building and running needs; the layout's fonts come from fontconfig's metric-compatible
# substitutes (Liberation Serif for Times New Roman, DejaVu Sans for Verdana and Tahoma), and Qt's
# own texts (field menus, dialog buttons) in Russian from Qt's translations.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools fonts-liberation2 fonts-dejavu-core
    fonts-dejavu-extra qt6-translations-l10n)
# What the tests need besides: a real X server and its tools for the end-to-end tests (xclip reads
# the X clipboards, poppler renders a saved PDF back; a D-Bus session, the AT-SPI bus and pyatspi
# show what a screen reader is told, and Orca itself says what it speaks), the validators and Debian package tools for the packaging
# tests (CPack finds binaries with file, lintian checks the .deb), and clang with its runtime
# libraries for the libFuzzer targets.
if [ "$mode" = test ]; then
    packages+=(xvfb xauth xdotool imagemagick x11-utils python3 xclip poppler-utils)
    packages+=(dbus-daemon at-spi2-core python3-pyatspi orca)
    packages+=(desktop-file-utils appstream dpkg-dev file lintian)
    packages+=(clang libclang-rt-14-dev)
fi

# JOBS overrides the parallelism, for machines whose cores are shared.
jobs=${JOBS:-$(nproc)}
fuzz_seconds=30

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

build() { # preset
    cmake --preset "$1"
    cmake --build --preset "$1" -j "$jobs"
}

# Runs each fuzz target for a bounded time on a scratch copy of its seed corpus, so that what it
# finds never grows the committed corpus, as many at once as there are jobs. A crash leaves its
# input in build/fuzz/artifacts/ and its report at the end of build/fuzz/TARGET.log.
fuzz() {
    local target scratch running=() failed=0
    mkdir -p build/fuzz/artifacts
    for target in fuzz_read_number fuzz_operations fuzz_label_text fuzz_picturebox; do
        scratch=build/fuzz/corpus/$target
        rm -rf "$scratch"
        mkdir -p "$scratch"
        cp fuzz/corpus/$target/* "$scratch"/
        # As many targets at once as there are jobs, each on a core of its own.
        if [ ${#running[@]} -ge "$jobs" ]; then
            wait "${running[0]}" || failed=1
            running=("${running[@]:1}")
        fi
        LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp \
            build/fuzz/fuzz/$target -max_total_time=$fuzz_seconds -print_final_stats=1 \
            -artifact_prefix=build/fuzz/artifacts/$target- "$scratch" >build/fuzz/$target.log 2>&1 &
        running+=($!)
    done
    for target in "${running[@]}"; do
        wait "$target" || failed=1
    done
    for target in fuzz_read_number fuzz_operations fuzz_label_text fuzz_picturebox; do
        echo "--- $target"
        if grep -qE '==[0-9]+== ?ERROR|^SUMMARY' build/fuzz/$target.log; then
            tail -n 80 build/fuzz/$target.log
        else
            grep -E '^(stat::|#[0-9]+ +DONE)' build/fuzz/$target.log || true
        fi
    done
    [ "$failed" = 0 ] || { echo "a fuzz target failed: see build/fuzz/*.log" >&2; return 1; }
}

stage() { # name, command...
    local name=$1 start=$SECONDS
    shift
    echo "=== $name"
    "$@"
    echo "=== $name: $((SECONDS - start)) s"
}

stage "install packages" install_missing
stage "build" build default
if [ "$mode" = run ]; then
    exec build/default/src/velocity-graph
fi
stage "tests" ctest --preset default -j "$jobs"
stage "build with sanitizers" build asan
stage "tests with sanitizers" ctest --preset asan -j "$jobs"
stage "build fuzz targets" build fuzz
stage "fuzzing" fuzz
