#!/usr/bin/env bash
# Runs the README's test command on a fresh minimal Debian of the release given (trixie, bookworm),
# a root made with debootstrap from the archive this machine uses, on a clean clone of HEAD; then
# builds the Debian package there and runs its autopkgtest on it.
set -euo pipefail

usage() {
    cat >&2 <<'EOF'
usage: tools/test-on-debian.sh [--package-only] RELEASE
  RELEASE         a Debian release debootstrap knows, such as trixie or bookworm
  --package-only  only build the package and run its autopkgtest, without the test command
Needs root; installs debootstrap when it is missing. Everything lands in one folder under $TMPDIR (/var/tmp if unset),
removed at the end; KEEP=1 keeps it. MIRROR overrides the archive; JOBS passes on to the set-up.
EOF
    exit 2
}

package_only=0
[ "${1:-}" != --package-only ] || { package_only=1; shift; }
[ $# -eq 1 ] && [[ $1 != -* ]] || usage
release=$1
[ "$(id -u)" -eq 0 ] || { echo "$0: needs root (debootstrap, chroot, mount)" >&2; exit 2; }
# A fresh machine, such as CI's, has no debootstrap yet: installed as setup.sh installs the rest.
if ! command -v debootstrap >/dev/null; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi
repo=$(cd "$(dirname "$0")/.." && pwd)

# The first archive of the machine's own sources that is neither the security archive nor a
# third party's: the one its own Debian comes from.
debian_mirror() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] || continue
        awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i ~ /\/debian\/?$/) { print $i; exit } }' \
            "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$file" ] || continue
        awk '$1 == "deb" { for (i = 2; i <= NF; i++)
                               if ($i ~ /^[a-z]+:\/\/.*\/debian\/?$/) { print $i; exit } }' "$file"
    done
}
mirror=${MIRROR:-$(debian_mirror | head -n 1)}
[ -n "$mirror" ] || { echo "$0: no Debian archive in /etc/apt; set MIRROR" >&2; exit 2; }

# The real path: the clean-up finds what runs in the root by the root's path as /proc shows it.
work=$(realpath "$(mktemp -d "${TMPDIR:-/var/tmp}/test-on-debian-$release.XXXXXX")")
root=$work/root
mounted=()
child=

# Whatever runs in the root (an X server, a D-Bus session left behind by a failure) holds its
# mounts; each is stopped by its id, then the mounts go in reverse order, and the folder only once
# nothing is mounted in it any more.
cleanup() {
    local status=$? pid link
    set +e
    [ -z "$child" ] || { kill -TERM "$child" && wait "$child"; } 2>/dev/null
    for link in /proc/[0-9]*/root; do
        pid=${link#/proc/}
        pid=${pid%/root}
        [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && kill -KILL "$pid" 2>/dev/null
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount --lazy "${mounted[i]}"
    done
    if findmnt -rn -o TARGET | grep -qF "$root"; then
        echo "$0: still mounted under $root, left in place" >&2
        status=1
    elif [ "${KEEP:-0}" = 1 ]; then
        echo "kept: $work"
    else
        rm -rf "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# In the background and waited for, so that a signal reaches the clean-up at once.
run() {
    "$@" &
    child=$!
    wait "$child"
    child=
}

mount_in_root() { # type, source, mount point inside the root, options
    mkdir -p "$root$3"
    mount -t "$1" -o "$4" "$2" "$root$3"
    mounted+=("$root$3")
}

stage() { # name, command...
    local name=$1 start=$SECONDS
    shift
    echo "=== $release: $name"
    "$@"
    echo "=== $release: $name: $((SECONDS - start)) s"
}

make_root() {
    # git, as on any machine the project was cloned to.
    run debootstrap --variant=minbase --include=git "$release" "$root" "$mirror" \
        >"$work/debootstrap.log" 2>&1 || { tail -n 40 "$work/debootstrap.log" >&2; return 1; }
    # The root lives for one run: dpkg need not wait for each file to reach the disk.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
    # Nor need it keep the packages it downloads once they are installed: a gigabyte and more.
    echo 'APT::Keep-Downloaded-Packages "false";' >"$root/etc/apt/apt.conf.d/no-cache"
    mount_in_root proc proc /proc nosuid,nodev,noexec
    mount_in_root sysfs sysfs /sys ro,nosuid,nodev,noexec
    # A pseudo-terminal and shared-memory file system of the root's own, not the machine's.
    mount_in_root devpts devpts /dev/pts newinstance,ptmxmode=0666,mode=0620
    ln -sf pts/ptmx "$root/dev/ptmx"
    mount_in_root tmpfs tmpfs /dev/shm nosuid,nodev,mode=1777
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    git clone --quiet --no-hardlinks "$repo" "$root/root/velocity-graph"
}

# The package as Debian's own are built and tested: its Build-Depends installed, the version and
# maintainer written by tools/prepare-debian.sh, dpkg-buildpackage on a clean clone (the test
# command's build trees in the first are removed: gigabytes nothing reads again), then autopkgtest
# on what it built, in the root itself (the null virtualisation: the root is thrown away after).
package_script='
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends build-essential autopkgtest >/dev/null
rm -rf /root/velocity-graph/build /root/package
git clone --quiet /root/velocity-graph /root/package/velocity-graph
cd /root/package/velocity-graph
apt-get build-dep -y -qq ./ >/dev/null
./tools/prepare-debian.sh
DEB_BUILD_OPTIONS=parallel=${JOBS:-$(nproc)} dpkg-buildpackage -us -uc >../build.log 2>&1 ||
    { tail -n 40 ../build.log; exit 1; }
ls ../*.deb
autopkgtest ../velocity-graph_*.changes -- null
'

in_root() { # command...
    run chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 ${CI:+CI=$CI} ${JOBS:+JOBS=$JOBS} \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

stage "debootstrap from $mirror" make_root
if [ "$package_only" = 0 ]; then
    echo "=== $release: ./tools/setup.sh test on $(git -C "$repo" log -1 --format='%h %s')"
    start=$SECONDS
    in_root /bin/bash -c 'cd /root/velocity-graph && ./tools/setup.sh test'
    echo "=== $release: ./tools/setup.sh test: $((SECONDS - start)) s"
fi
stage "package and autopkgtest" in_root /bin/bash -c "$package_script"
