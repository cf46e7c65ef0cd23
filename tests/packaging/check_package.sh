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
# The one file of a kind (deb, dsc, changes) that a package build left in DIR.
built_in() { # DIR KIND
    local found=("$1"/velocity-graph_*."$2")
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] || fail "expected one velocity-graph .$2 in $1"
    echo "${found[0]}"
}
deb_in() { built_in "$1" deb; }
# Builds the package as a publisher would, in OUTDIR from a copy of SOURCE's files (the ones git
# knows, in a checkout; its history stays where it is): tools/prepare-debian.sh with the arguments
# and VELOCITY_* settings given, then dpkg-buildpackage, the source package and the binary one.
build_package() { # SOURCE OUTDIR PREPARE-ARGUMENTS...
    local source=$1 out=$2 git_dir=
    shift 2
    rm -rf "$out"
    mkdir -p "$out/velocity-graph"
    # Extracted with the time of the copy: older than the commit, a file would keep its own time
    # in the package, as dpkg-deb only brings later ones down to the commit's.
    if git_dir=$(git -C "$source" rev-parse --absolute-git-dir 2>/dev/null); then
        (cd "$source" && git ls-files -z -co --exclude-standard |
            while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done |
            tar --null -c -f - -T -) | tar -x -m -f - -C "$out/velocity-graph"
    else
        tar -c -f - -C "$source" --exclude=./build . | tar -x -m -f - -C "$out/velocity-graph"
    fi
    (cd "$out/velocity-graph" && GIT_DIR=$git_dir ./tools/prepare-debian.sh "$@") ||
        fail "tools/prepare-debian.sh $* failed"
    (cd "$out/velocity-graph" &&
        DEB_BUILD_OPTIONS="parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-2}" dpkg-buildpackage -us -uc) \
        >"$out/build.log" 2>&1 || { tail -n 40 "$out/build.log" >&2; fail "dpkg-buildpackage failed"; }
    # Its build tree is nine tenths of the folder and nothing reads it again.
    rm -rf "$out"/velocity-graph/obj-*
    deb_in "$out"
}
# lintian's word on FILES: nothing at all, pedantic and informational tags included.
lintian_silent() {
    local report
    report=$(lintian --pedantic --display-info "$@" 2>&1) || true
    echo "$report"
    ! grep -qE '^[EWIPX]: ' <<<"$report" || fail "lintian has something to say on $*"
    echo "lintian --pedantic --display-info has nothing to say on $*"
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
    # <developer> came with AppStream 1.0, which calls the <developer_name> before it deprecated:
    # the one metainfo for both releases takes it, and 0.16 (Debian 12) only notes it is unknown.
    appstream=$(appstreamcli --version | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1)
    if dpkg --compare-versions "$appstream" lt 1.0; then
        issues=$(grep -vE '^I: [^ ]+:[0-9]+: unknown-tag developer$' <<<"$issues" || true)
    fi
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
build-deb) # SOURCE-DIR OUTDIR
    need dpkg-buildpackage dh git
    build_package "$1" "$2"
    ;;
dependencies) # SOURCE-DIR
    source=$1
    # What tools/setup.sh installs, one dependency a line, as it lists them for the tests.
    installed=$(mode=test bash -c 'eval "$(sed -n "/^packages=(/,/^fi$/p" "$1")"
        printf "%s\n" "${packages[@]}"' _ "$source/tools/setup.sh")
    # A field of debian/control, one dependency a line, its continuation lines joined.
    field() { # NAME
        awk -v name="$1" '$0 ~ "^" name ":" { sub("^" name ": *", ""); value = $0; on = 1; next }
                          on && /^ / { value = value $0; next } { on = 0 }
                          END { print value }' "$source/debian/control" |
            tr ',' '\n' | sed 's/^ *//; s/ *$//; /^$/d; /^\${/d'
    }
    # debhelper-compat is the virtual package debhelper provides for its compatibility level.
    wanted=$( (field Build-Depends | sed 's/^debhelper-compat .*/debhelper/'; field Depends))
    echo "$wanted"
    while IFS= read -r dependency; do
        grep -qxF "$dependency" <<<"$installed" ||
            fail "tools/setup.sh does not install \"$dependency\" of debian/control"
    done <<<"$wanted"
    echo "tools/setup.sh installs every dependency debian/control names, as it writes them"
    ;;
deb-contents) # OUTDIR METAINFO-NAME SIZES...
    need dpkg-deb dpkg-parsechangelog
    deb=$(deb_in "$1")
    out=$1 metainfo=$2
    shift 2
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
    [ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
    [ -z "$(dpkg-deb -f "$deb" Homepage)" ] || fail "a homepage nobody configured"
    # One version, the changelog's, for this Debian release, everywhere it is written.
    version=$(dpkg-parsechangelog -l "$out/velocity-graph/debian/changelog" -S Version)
    release=$(. /etc/os-release && echo "$VERSION_ID")
    [[ $version == *~deb$release ]] || fail "version $version is not for Debian $release"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
    [ "$(basename "$deb")" = "velocity-graph_${version}_$(dpkg-deb -f "$deb" Architecture).deb" ] ||
        fail "$deb is not named for version $version"
    read_file() { dpkg-deb --fsys-tarfile "$deb" | tar -x -O -f - "./$1"; }
    read_file "usr/share/metainfo/$metainfo" | grep -qF "<release version=\"$version\" " ||
        fail "the metainfo's release is not $version"
    for page in man1 ru/man1; do
        read_file "usr/share/man/$page/velocity-graph.1.gz" | gzip -dc |
            grep -qF "\"velocity-graph $version\"" || fail "the $page page is not of $version"
    done
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"
    said=$(DISPLAY='' WAYLAND_DISPLAY='' "$root/usr/bin/velocity-graph" --version) ||
        fail "velocity-graph --version failed"
    [ "$said" = "velocity-graph $version" ] || fail "--version says '$said', not $version"
    # lintian's overrides are the documented ones and no more: the missing maintainer address, and
    # on Debian 13 the missing homepage AppStream asks for.
    override=usr/share/lintian/overrides/velocity-graph
    overridden=$(read_file "$override" | grep -oE '^[a-z0-9-]+' | sort -u | tr '\n' ' ')
    documented="bogus-mail-host-in-debian-changelog malformed-contact "
    [ "$release" != 13 ] ||
        documented="appstream-metadata-validation-failed $documented"
    [ "$overridden" = "$documented" ] || fail "$override overrides '$overridden', not '$documented'"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Version: $version"
    echo "Depends: $depends"
    for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins \
        qt6-translations-l10n "fonts-liberation (>= 1:2) | fonts-liberation2" fonts-dejavu-core \
        fonts-dejavu-extra; do
        # Debian 13 renamed the libraries whose ABI changed with 64-bit time_t (libqt6core6t64).
        grep -qE "(^|, )${package//[()|]/.}(t64)?( |,|$)" <<<"$depends" ||
            fail "Depends lacks $package"
    done
    ;;
lintian) # OUTDIR
    need lintian
    # A local build: the source package and the .deb, with their documented overrides.
    lintian_silent "$(built_in "$1" dsc)" "$(deb_in "$1")"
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
reproducible) # SOURCE-DIR OUTDIR SECOND-OUTDIR
    need dpkg-buildpackage dh git
    source=$1 out=$2 second=$3
    deb=$(deb_in "$out")
    again=$(build_package "$source" "$second" | tail -n 1)
    sha256sum "$deb" "$again"
    if ! cmp "$deb" "$again"; then
        # What differs, so that a failure that comes only now and then can be traced.
        apart=$(mktemp -d)
        dpkg-deb -R "$deb" "$apart/first" && dpkg-deb -R "$again" "$apart/again"
        diff -r -q "$apart/first" "$apart/again" || true
        diff "$apart/first/DEBIAN/control" "$apart/again/DEBIAN/control" || true
        diff "$apart/first/DEBIAN/md5sums" "$apart/again/DEBIAN/md5sums" || true
        rm -rf "$apart"
        fail "two packages of one commit differ"
    fi
    cmp "$(built_in "$out" tar.xz)" "$(built_in "$second" tar.xz)" ||
        fail "two source packages of one commit differ"
    # The same bytes could still come from times that only happen to agree: every time in the
    # package must be the changelog's, which is the commit's.
    epoch=$(dpkg-parsechangelog -l "$out/velocity-graph/debian/changelog" -S Timestamp)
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
publisher-build) # SOURCE-DIR OUTDIR
    need dpkg-buildpackage dh git lintian appstreamcli
    source=$1 out=$2
    maintainer="Ann Teacher <ann@school.example.org>"
    homepage=https://school.example.org/velocity-graph
    bugtracker="https://school.example.org/velocity-graph/bugs?product=vg&status=open"
    screenshot=https://school.example.org/velocity-graph/screenshot.png
    deb=$(VELOCITY_MAINTAINER=$maintainer VELOCITY_HOMEPAGE_URL=$homepage \
        VELOCITY_BUGTRACKER_URL=$bugtracker VELOCITY_SCREENSHOT_URL=$screenshot \
        build_package "$source" "$out" --publish | tail -n 1)
    # Everything the build made, the .changes and the debug symbols included, with no override.
    lintian_silent "$(built_in "$out" changes)"
    files=$(dpkg-deb -c "$deb")
    ! grep -q lintian <<<"$files" || fail "lintian overrides installed anyway"
    [ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] || fail "the maintainer is not $maintainer"
    [ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] || fail "the homepage is not $homepage"
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    dpkg-deb -x "$deb" "$root"
    "$0" metainfo "$root"/usr/share/metainfo/*.metainfo.xml "$homepage" "$bugtracker" "$screenshot"
    doc=$root/usr/share/doc/velocity-graph
    grep -qxF "Source: $homepage" "$doc/copyright" || fail "copyright does not name $homepage"
    gzip -dc "$doc/changelog.gz" | grep -qF " -- $maintainer  " ||
        fail "the changelog is not signed by $maintainer"
    ! gzip -dc "$doc/changelog.gz" | grep -q '<>' || fail "the changelog keeps an empty address"
    echo "a publisher's maintainer, homepage, bug tracker and screenshot reach the package"
    ;;
publish-refused) # SOURCE-DIR WORK-DIR
    source=$1 work=$2
    # What a package for publishing cannot go without, each refused before anything is written.
    refusals=(
        "no maintainer||https://school.example.org|--publish|VELOCITY_MAINTAINER"
        "a name without an address|Ann Teacher|https://school.example.org|--publish|not \"Name <address>\""
        "an address without a mail host|Ann Teacher <ann>|https://school.example.org|--publish|not \"Name <address>\""
        "no homepage|Ann Teacher <ann@school.example.org>||--publish|VELOCITY_HOMEPAGE_URL"
        "no address, even locally|Ann Teacher|||not \"Name <address>\""
    )
    for row in "${refusals[@]}"; do
        IFS='|' read -r case maintainer homepage argument says <<<"$row"
        rm -rf "$work"
        mkdir -p "$work/tools"
        cp -r "$source/debian" "$work/"
        cp "$source/tools/prepare-debian.sh" "$work/tools/"
        if output=$(cd "$work" && VELOCITY_MAINTAINER=$maintainer VELOCITY_HOMEPAGE_URL=$homepage \
            GIT_DIR=/nonexistent ./tools/prepare-debian.sh $argument 2>&1); then
            fail "$case: prepared anyway: $output"
        fi
        grep -qF "$says" <<<"$output" || fail "$case: the refusal does not name $says: $output"
        diff -r "$source/debian" "$work/debian" >/dev/null || fail "$case: debian/ changed anyway"
        echo "refused, $case: $output"
    done
    ;;
version-rises) # SOURCE-DIR WORK-DIR
    need git dpkg-parsechangelog
    source=$1 work=$2
    rm -rf "$work"
    mkdir -p "$work/tools"
    cp -r "$source/debian" "$work/"
    cp "$source/tools/prepare-debian.sh" "$work/tools/"
    cd "$work"
    export GIT_DIR=$work/.git GIT_WORK_TREE=$work GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@invalid
    export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@invalid
    git init -q
    commit() { # DATE MESSAGE
        echo "$2" >"commit-$1"
        git add -A
        GIT_AUTHOR_DATE="$1" GIT_COMMITTER_DATE="$1" git commit -q -m "$2"
    }
    # The version a build of HEAD for Debian RELEASE gets, and its changelog's time.
    built() { # RELEASE
        VELOCITY_DEBIAN_RELEASE=$1 ./tools/prepare-debian.sh >/dev/null
        dpkg-parsechangelog -S Version
        dpkg-parsechangelog -S Timestamp
        git checkout -q -- debian
        git clean -q -f -d -- debian
    }
    previous=""
    check_step() { # WHAT EXPECTED-VERSION-PATTERN EXPECTED-TIME
        local what=$1 pattern=$2 time=$3 release version stamp
        for release in 12 13; do
            built=$(built $release)
            { read -r version; read -r stamp; } <<<"$built"
            [[ $version == $pattern~deb$release ]] ||
                fail "$what: version $version is not $pattern~deb$release"
            [ "$stamp" = "$time" ] || fail "$what: $version is dated $stamp, not $time"
        done
        # The two releases' packages differ, and 13's is the upgrade of 12's.
        twelve=$(built 12 | head -n 1)
        dpkg --compare-versions "$version" gt "$twelve" || fail "$what: $version is not above $twelve"
        if [ -n "$previous" ]; then
            dpkg --compare-versions "$version" gt "$previous" ||
                fail "$what: $version does not rise above $previous"
        fi
        echo "$what: $twelve, $version"
        previous=$version
    }
    released=$(dpkg-parsechangelog -S Version)
    release_time=$(dpkg-parsechangelog -S Timestamp)
    commit "2027-01-01T10:00:00Z" "the release"
    check_step "the release's commit" "$released" "$release_time"
    commit "2027-01-02T10:00:00Z" "a commit after it"
    check_step "one commit after" "$released+1.g$(git rev-parse --short=10 HEAD)" "$(date -u -d 2027-01-02T10:00:00Z +%s)"
    git checkout -q -b side HEAD~1
    commit "2027-01-03T10:00:00Z" "a commit on a side branch"
    git checkout -q -
    GIT_COMMITTER_DATE="2027-01-04T10:00:00Z" git merge -q --no-edit side
    check_step "a merge of a side branch" "$released+3.g$(git rev-parse --short=10 HEAD)" "$(date -u -d 2027-01-04T10:00:00Z +%s)"
    { printf 'velocity-graph (99.0) unstable; urgency=medium\n\n  * Next.\n\n'
      printf ' -- The Velocity Graph authors <>  Tue, 05 Jan 2027 10:00:00 +0000\n\n'
      cat debian/changelog; } >changelog.new
    mv changelog.new debian/changelog
    commit "2027-01-05T10:00:00Z" "the next release"
    check_step "the next release's commit" "99.0" "$(date -u -d 2027-01-05T10:00:00Z +%s)"
    commit "2027-01-06T10:00:00Z" "a commit after the next release"
    check_step "one commit after it" "99.0+1.g$(git rev-parse --short=10 HEAD)" "$(date -u -d 2027-01-06T10:00:00Z +%s)"
    # A tree without its history builds as its changelog's release.
    rm -rf .git
    VELOCITY_DEBIAN_RELEASE=12 GIT_DIR=/nonexistent ./tools/prepare-debian.sh >/dev/null
    version=$(dpkg-parsechangelog -S Version)
    [ "$version" = "99.0~deb12" ] || fail "a tree without history builds $version, not 99.0~deb12"
    echo "without history: $version"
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
