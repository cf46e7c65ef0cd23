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
xml_escape() { sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g' <<<"$1"; }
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
    # It exits 0 on hints too; the entry must give it nothing to say.
    output=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate: $output"
    [ -z "$output" ] || fail "desktop-file-validate has something to say: $output"
    echo "desktop-file-validate is silent on $1"
    ;;
metainfo) # FILE HOMEPAGE BUGTRACKER SCREENSHOT (each URL empty when none is configured)
    need appstreamcli
    file=$1 homepage=$2 bugtracker=$3 screenshot=$4
    # Nothing to say, pedantic hints included. Without a homepage, AppStream 1.0 warns that there
    # is none (0.16 has no such check, and refuses to override a tag it does not know).
    allow=()
    if [ -z "$homepage" ]; then
        probe=$(appstreamcli validate --no-net --override=url-homepage-missing=info "$file" 2>&1) ||
            true
        grep -q "is not recognized" <<<"$probe" || allow=(--override=url-homepage-missing=info)
    fi
    report=$(appstreamcli validate --pedantic --no-net "${allow[@]}" "$file" 2>&1) ||
        fail "appstreamcli rejects $file: $report"
    echo "$report"
    issues=$(grep -E '^[EWIP]: ' <<<"$report" || true)
    [ ${#allow[@]} -eq 0 ] || issues=$(grep -v ': url-homepage-missing$' <<<"$issues" || true)
    [ -z "$issues" ] || fail "appstreamcli has something to say on $file: $issues"
    # Exactly the configured links: none invented, none lost.
    for kind in homepage bugtracker; do
        url=${!kind}
        if [ -z "$url" ]; then
            ! grep -q "<url type=\"$kind\">" "$file" || fail "$file names a $kind nobody configured"
        else
            grep -qF "<url type=\"$kind\">$(xml_escape "$url")</url>" "$file" ||
                fail "$file lacks the $kind $url"
        fi
    done
    if [ -z "$screenshot" ]; then
        ! grep -q "<screenshot" "$file" || fail "$file names a screenshot nobody configured"
    else
        grep -qF "<image>$(xml_escape "$screenshot")</image>" "$file" ||
            fail "$file lacks the screenshot $screenshot"
    fi
    ;;
build-deb) # CPACK CONFIG OUTDIR
    need dpkg-deb dpkg-shlibdeps file
    rm -rf "$3"
    "$1" --config "$2" -G DEB -B "$3"
    deb_in "$3"
    ;;
deb-contents) # OUTDIR VERSION METAINFO-NAME HOMEPAGE SIZES...
    need dpkg-deb
    deb=$(deb_in "$1")
    version=$2 metainfo=$3 homepage=$4
    shift 4
    doc=usr/share/doc/velocity-graph
    # The menu entry is named for the AppStream id, as AppStream asks.
    expected=(usr/bin/velocity-graph "usr/share/applications/${metainfo%.metainfo.xml}.desktop"
        "usr/share/metainfo/$metainfo" usr/share/icons/hicolor/scalable/apps/velocity-graph.svg
        "$doc/copyright" "$doc/changelog.gz" usr/share/man/man1/velocity-graph.1.gz
        usr/share/man/ru/man1/velocity-graph.1.gz)
    expected+=("usr/share/mime/packages/${metainfo%.metainfo.xml}.xml"
        usr/share/icons/hicolor/scalable/mimetypes/application-x-velocity-graph.svg)
    for size in "$@"; do
        expected+=("usr/share/icons/hicolor/${size}x${size}/apps/velocity-graph.png"
            "usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-velocity-graph.png")
    done
    files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||')
    for path in "${expected[@]}"; do
        grep -qxF "$path" <<<"$files" || fail "$path is not in $deb"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = velocity-graph ] || fail "wrong package name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is not $version"
    [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
    [ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] || fail "Homepage is not '$homepage'"
    # lintian's overrides go with what they excuse: the address tags with a maintainer named
    # without an address, the AppStream tag with no homepage where lintian checks AppStream.
    override=usr/share/lintian/overrides/velocity-graph
    overridden=""
    if grep -qxF "$override" <<<"$files"; then
        overridden=$(dpkg-deb --fsys-tarfile "$deb" | tar -x -O -f - "./$override" |
            grep -oE '^[a-z0-9-]+' | sort -u)
        [ -n "$overridden" ] || fail "$override overrides nothing"
    fi
    overrides() { grep -qxF "$1" <<<"$overridden"; }
    if dpkg-deb -f "$deb" Maintainer | grep -qE '<[^<>@ ]+@[^<>@ ]+>$'; then
        ! overrides malformed-contact || fail "$override excuses a maintainer address"
    else
        overrides malformed-contact || fail "no override of malformed-contact, and no address"
    fi
    if command -v lintian-explain-tags >/dev/null; then
        if [ -z "$homepage" ] && lintian-explain-tags appstream-metadata-validation-failed \
            >/dev/null 2>&1; then
            overrides appstream-metadata-validation-failed ||
                fail "no override of appstream-metadata-validation-failed, and no homepage"
        else
            ! overrides appstream-metadata-validation-failed ||
                fail "$override excuses AppStream where nothing needs it"
        fi
    fi
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins \
        qt6-translations-l10n \
        fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra; do
        # Debian 13 renamed the libraries whose ABI changed with 64-bit time_t (libqt6core6t64).
        grep -qE "(^|, )$package(t64)?( |,|$)" <<<"$depends" || fail "Depends lacks $package"
    done
    ;;
lintian) # OUTDIR
    need lintian
    deb=$(deb_in "$1")
    report=$(lintian --pedantic --display-info "$deb" 2>&1) || true
    echo "$report"
    ! grep -qE '^[EWIPX]: ' <<<"$report" || fail "lintian has something to say on $deb"
    echo "lintian --pedantic --display-info has nothing to say on $deb"
    ;;
hardening) # OUTDIR
    need dpkg-deb hardening-check readelf
    deb=$(deb_in "$1")
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"
    binary=$root/usr/bin/velocity-graph
    # Read line by line: what hardening-check looks for beyond these depends on the release's
    # dpkg-buildflags (Debian 12 adds no control-flow protection on amd64), so its status cannot.
    report=$(hardening-check "$binary" 2>&1) || true
    echo "$report"
    for feature in "Position Independent Executable" "Stack protected" \
        "Fortify Source functions" "Read-only relocations" "Immediate binding"; do
        grep -qE "^ $feature: yes" <<<"$report" || fail "the packaged binary lacks: $feature"
    done
    ! readelf -S -W "$binary" | grep -qF ' .comment ' || fail "the packaged binary keeps .comment"
    echo "the packaged binary is hardened and carries no .comment section"
    ;;
reproducible) # CPACK CONFIG OUTDIR SECOND-OUTDIR SOURCE-DIR
    need dpkg-deb git
    cpack=$1 config=$2 second=$4 source=$5
    deb=$(deb_in "$3")
    # The caller's SOURCE_DATE_EPOCH, as Debian's tools take it, or else the last commit's date.
    epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct 2>/dev/null)} ||
        { echo "SKIP: $source is not a git checkout"; exit 77; }
    rm -rf "$second"
    "$cpack" --config "$config" -G DEB -B "$second" >/dev/null
    again=$(deb_in "$second")
    sha256sum "$deb" "$again"
    cmp "$deb" "$again" || fail "two packages of one commit differ"
    # The same bytes could still come from times that only happen to agree: every time in the
    # package must be the last commit's.
    stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
    list() { dpkg-deb "$1" "$deb" | TZ=UTC0 tar -t -v --full-time -f - | awk '{print $4, $5, $6}'; }
    others=$( (list --fsys-tarfile; list --ctrl-tarfile) | awk -v s="$stamp" '$1 " " $2 != s')
    [ -z "$others" ] || fail "files not dated $stamp: $others"
    echo "the two packages are the same bytes, every file dated $stamp"
    ;;
manual-index) # OUTDIR
    need dpkg-deb mandb apropos
    deb=$(deb_in "$1")
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"
    # mandb indexes the installed pages into a database of their own, as it does the system's: a
    # page whose NAME section it cannot parse is left out of it, and apropos cannot find it.
    man=$root/usr/share/man
    mkdir "$root/cache"
    printf 'MANDATORY_MANPATH %s\nMANDB_MAP %s %s\n' "$man" "$man" "$root/cache" \
        >"$root/man_db.conf"
    mandb -C "$root/man_db.conf" -q
    look_up() { MANPATH=$man LC_ALL=C.UTF-8 apropos -C "$root/man_db.conf" "$@" 2>&1 || true; }
    english=$(look_up velocity)
    russian=$(look_up -L ru график)
    echo "$english"
    echo "$russian"
    grep -qF "velocity-graph (1)   - draw the velocity-time" <<<"$english" ||
        fail "apropos does not find the English page"
    grep -qF "velocity-graph (1)   - график скорости" <<<"$russian" ||
        fail "apropos does not find the Russian page"
    ;;
publisher-settings) # CMAKE SOURCE-DIR WORK-DIR
    cmake=$1 source=$2 work=$3
    rm -rf "$work"
    maintainer="Ann Teacher <ann@school.example.org>"
    homepage=https://school.example.org/velocity-graph
    bugtracker="https://school.example.org/velocity-graph/bugs?product=vg&status=open"
    screenshot=https://school.example.org/velocity-graph/screenshot.png
    "$cmake" -S "$source" -B "$work" -DBUILD_TESTING=OFF "-DVELOCITY_MAINTAINER=$maintainer" \
        "-DVELOCITY_HOMEPAGE_URL=$homepage" "-DVELOCITY_BUGTRACKER_URL=$bugtracker" \
        "-DVELOCITY_SCREENSHOT_URL=$screenshot" >"$work.log" 2>&1 ||
        { cat "$work.log"; fail "configuring with a publisher's settings failed"; }
    built=$work/packaging
    "$0" metainfo "$built"/*.metainfo.xml "$homepage" "$bugtracker" "$screenshot"
    grep -qxF "Source: $homepage" "$built/copyright" || fail "copyright does not name $homepage"
    grep -qF " -- $maintainer  " "$built/changelog" || fail "changelog is not signed by $maintainer"
    grep -qF "set(CPACK_PACKAGE_CONTACT \"$maintainer\")" "$work/CPackConfig.cmake" ||
        fail "the package's maintainer is not $maintainer"
    grep -qF "set(CPACK_PACKAGE_HOMEPAGE_URL \"$homepage\")" "$work/CPackConfig.cmake" ||
        fail "the package's homepage is not $homepage"
    ! grep -q lintian "$built/cmake_install.cmake" || fail "lintian overrides installed anyway"
    echo "a publisher's maintainer, homepage, bug tracker and screenshot reach the package"
    ;;
file-type) # OUTDIR TASK DESKTOP-ENTRY-NAME
    # What a desktop makes of the installed package: the databases that shared-mime-info's and
    # desktop-file-utils' triggers build, made here over the unpacked files alone, with a home
    # of its own, so that neither the machine's nor the user's settings take part.
    need dpkg xdg-mime update-mime-database update-desktop-database gio
    deb=$(deb_in "$1")
    task=$2 entry=$3
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg -x "$deb" "$root"
    update-mime-database "$root/usr/share/mime"
    update-desktop-database "$root/usr/share/applications"
    # The file's name says nothing: the type is known by the glob, and by the content alone too.
    cp "$task" "$root/Задача 2.5.vgraph"
    cp "$task" "$root/без расширения"
    mkdir -p "$root/home"
    export HOME=$root/home XDG_DATA_HOME=$root/home/.local/share XDG_CONFIG_HOME=$root/home/.config
    export XDG_DATA_DIRS=$root/usr/share XDG_CONFIG_DIRS=$root/etc/xdg
    # GNOME's way, through GIO, which reads shared-mime-info's database; the generic way would ask
    # file(1), which knows no type of a desktop's.
    export XDG_CURRENT_DESKTOP=GNOME
    for file in "$root/Задача 2.5.vgraph" "$root/без расширения"; do
        type=$(xdg-mime query filetype "$file")
        [ "$type" = application/x-velocity-graph ] ||
            fail "xdg-mime names the type of ${file#"$root"/} $type"
    done
    default=$(XDG_CURRENT_DESKTOP= xdg-mime query default application/x-velocity-graph)
    [ "$default" = "$entry" ] || fail "xdg-mime names '$default' to open a task"
    icon=$(gio info -a standard::icon "$root/Задача 2.5.vgraph" | grep -o 'application-x-velocity-graph' | head -1)
    [ -n "$icon" ] || fail "GIO gives the task no icon of its own"
    echo "a task is application/x-velocity-graph, opened by $entry"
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
