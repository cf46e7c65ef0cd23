#!/usr/bin/env bash
# Writes into debian/ what the package about to be built is: its version for the Debian release it
# is built for, and the publisher's maintainer and URLs. Run once, before dpkg-buildpackage.
set -euo pipefail

usage() {
    cat >&2 <<'EOF'
usage: tools/prepare-debian.sh [--publish]
  --publish   refuse to run unless VELOCITY_MAINTAINER names a maintainer with an address and
              VELOCITY_HOMEPAGE_URL a homepage
Reads: VELOCITY_MAINTAINER ("Name <address>"), VELOCITY_HOMEPAGE_URL, VELOCITY_BUGTRACKER_URL,
VELOCITY_SCREENSHOT_URL (each may be empty), VELOCITY_DEBIAN_RELEASE (12 or 13; default: this
machine's). Changes debian/ in place, in the source tree it belongs to.
EOF
    exit 2
}

publish=0
case "${1:-}" in
--publish) publish=1 ;;
"") ;;
*) usage ;;
esac
[ $# -le 1 ] || usage
cd "$(dirname "$0")/.."
fail() { echo "$0: $*" >&2; exit 1; }

maintainer=${VELOCITY_MAINTAINER:-}
homepage=${VELOCITY_HOMEPAGE_URL:-}
# What the committed files say until a publisher names someone who receives mail.
nobody="The Velocity Graph authors <>"
if [ -n "$maintainer" ]; then
    [[ $maintainer =~ ^[^\<\>]*[^\<\>\ ]\ \<[^\<\>@\ ]+@[^\<\>@\ ]+\.[^\<\>@\ ]+\>$ ]] ||
        fail "VELOCITY_MAINTAINER is \"$maintainer\", not \"Name <address>\""
elif [ "$publish" = 1 ]; then
    fail "a package for publishing needs VELOCITY_MAINTAINER=\"Name <address>\", an address that" \
        "receives mail"
fi
# AppStream 1.0 (Debian 13) fails a metainfo without a homepage link.
[ "$publish" = 0 ] || [ -n "$homepage" ] ||
    fail "a package for publishing needs VELOCITY_HOMEPAGE_URL, the program's homepage"

release=${VELOCITY_DEBIAN_RELEASE:-$(. /etc/os-release && echo "${VERSION_ID:-}")}
# The policy version each release's lintian knows as the newest: the package follows both.
case "$release" in
12) codename=bookworm standards=4.6.2 ;;
13) codename=trixie standards=4.7.2 ;;
*) fail "no Debian release \"$release\" to build for: set VELOCITY_DEBIAN_RELEASE to 12 or 13" ;;
esac

changelog=debian/changelog
top=$(head -n 1 "$changelog")
[[ $top =~ ^velocity-graph\ \(([^\(\)]+)\)\  ]] || fail "$changelog starts with \"$top\""
version=${BASH_REMATCH[1]}
[[ $version != *~deb* ]] || fail "$changelog is prepared already ($version)"
released=$version
signature=${maintainer:-$nobody}

# A commit after the release gets a snapshot version that rises with each commit: the count of
# commits since the one that wrote the release's entry, and the commit's id, in an entry of its own
# dated with the commit. The release's commit, or a tree without its history, builds as the
# release: its own entry, for the Debian release.
count=0
if git rev-parse --verify --quiet HEAD >/dev/null 2>&1; then
    release_commit=$(git log -1 --follow --format=%H -G '^velocity-graph \(' -- "$changelog")
    count=$(git rev-list --count "${release_commit:+$release_commit..}HEAD")
fi
if [ "$count" -gt 0 ]; then
    commit=$(git rev-parse --short=10 HEAD)
    version=$released+$count.g$commit~deb$release
    date=$(date -u -R -d "@$(git log -1 --format=%ct HEAD)")
    {
        printf 'velocity-graph (%s) %s; urgency=medium\n\n' "$version" "$codename"
        printf '  * Snapshot of commit %s, %s commits after %s,\n' "$commit" "$count" "$released"
        printf '    built for Debian %s.\n\n -- %s  %s\n\n' "$release" "$signature" "$date"
        cat "$changelog"
    } >"$changelog.new"
    mv "$changelog.new" "$changelog"
else
    version=$released~deb$release
    sed -i "1s/^velocity-graph ([^()]*) [^;]*;/velocity-graph ($version) $codename;/" "$changelog"
fi
sed -i "s/^Standards-Version: .*/Standards-Version: $standards/" debian/control

if [ -n "$maintainer" ]; then
    # sed's replacement takes & and \ literally only escaped.
    escaped=$(sed 's/[&\\|]/\\&/g' <<<"$maintainer")
    sed -i "s|^Maintainer: .*|Maintainer: $escaped|" debian/control
    sed -i "s|^ -- $nobody  | -- $escaped  |" "$changelog"
    # They excuse the missing address only.
    rm -f debian/source/lintian-overrides debian/velocity-graph.lintian-overrides
fi
# Debian 13's lintian runs AppStream's validator, which fails a metainfo without a homepage; 12's
# knows no such tag, and takes an override of it for an error.
if [ -z "$homepage" ] && [ "$release" = 13 ]; then
    printf '%s\n' "# No homepage was given (VELOCITY_HOMEPAGE_URL): AppStream 1.0 warns that the" \
        "# metainfo names none, and the project has no homepage to give it." \
        "appstream-metadata-validation-failed *" >>debian/velocity-graph.lintian-overrides
fi
if [ -n "$homepage" ]; then
    escaped=$(sed 's/[&\\|]/\\&/g' <<<"$homepage")
    sed -i "0,/^Standards-Version: /s|^Standards-Version: .*|&\nHomepage: $escaped|" debian/control
    sed -i "s|^Upstream-Name: .*|&\nSource: $escaped|" debian/copyright
fi
# The metainfo's links, for CMake's configuration by debian/rules: an initial cache.
cmake_string() { sed 's/[\\"$]/\\&/g' <<<"$1"; }
rm -f debian/publisher.cmake
for setting in HOMEPAGE BUGTRACKER SCREENSHOT; do
    url=VELOCITY_${setting}_URL
    [ -z "${!url:-}" ] ||
        printf 'set(%s "%s" CACHE STRING "")\n' "$url" "$(cmake_string "${!url}")" \
            >>debian/publisher.cmake
done
echo "debian/ prepared: velocity-graph $version, maintainer $signature"
