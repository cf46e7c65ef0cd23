#!/usr/bin/env bash
# Checks of what a desktop installs: the menu entry, the software-centre metadata and the .deb.
# Exits 77 (a skip) when a Debian tool it needs is missing.
set -euo pipefail

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}
fail() { echo "FAIL: $*" >&2; exit 1; }
# The one .deb the build step left in DIR.
deb_in() {
    local debs=("$1"/velocity-graph_*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one velocity-graph .deb in $1"
    echo "${debs[0]}"
}

command=$1
shift
case "$command" in
desktop-entry) # FILE
    need desktop-file-validate
    desktop-file-validate "$1"
    ;;
metainfo) # FILE
    need appstreamcli
    appstreamcli validate --no-net "$1"
    ;;
build-deb) # CPACK CONFIG OUTDIR
    need dpkg-deb dpkg-shlibdeps file
    rm -rf "$3"
    "$1" --config "$2" -G DEB -B "$3"
    deb_in "$3"
    ;;
deb-contents) # OUTDIR VERSION METAINFO-NAME SIZES...
    need dpkg-deb
    deb=$(deb_in "$1")
    version=$2 metainfo=$3
    shift 3
    expected=(usr/bin/velocity-graph usr/share/applications/velocity-graph.desktop
        "usr/share/metainfo/$metainfo" usr/share/icons/hicolor/scalable/apps/velocity-graph.svg)
    for size in "$@"; do
        expected+=("usr/share/icons/hicolor/${size}x${size}/apps/velocity-graph.png")
    done
    files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
    for path in "${expected[@]}"; do
        grep -qxF "$path" <<<"$files" || fail "$path is not in $deb"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = velocity-graph ] || fail "wrong package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"
    [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins \
        fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra; do
        grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
    done
    ;;
deb-starts) # OUTDIR TITLE
    need dpkg
    deb=$(deb_in "$1")
    title=$2
    root=$(mktemp -d)
    trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$root"' EXIT
    dpkg -x "$deb" "$root"
    # The program writes its geometry once the window is shown; that is the sign it has started.
    geometry=$root/geometry.json
    QT_QPA_PLATFORM=offscreen VELOCITY_GRAPH_DUMP_GEOMETRY=$geometry \
        "$root/usr/bin/velocity-graph" &
    pid=$!
    for _ in $(seq 100); do
        [ -f "$geometry" ] && break
        kill -0 "$pid" 2>/dev/null || { wait "$pid" && status=0 || status=$?;
            fail "the installed program ended (status $status) before showing its window"; }
        sleep 0.1
    done
    [ -f "$geometry" ] || fail "the installed program showed no window within 10 s"
    grep -qF "\"title\": \"$title\"" "$geometry" || fail "the window is not titled $title"
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the installed program ended on its own after starting"
    echo "the installed program opened its window: $title"
    ;;
*)
    fail "unknown check $command"
    ;;
esac
