#!/usr/bin/env bash
# Installs the Debian package with apt on a fresh, minimal Debian root and starts the installed game
# headless to its title. Needs root (debootstrap, chroot). The bare root is made once and kept in
# ${XDG_CACHE_HOME:-$HOME/.cache}/dorvanteel/debian-root; every check runs on a new copy of it.
# Usage: scripts/check-package.sh [PACKAGE.deb]   (default: build it with scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh needs root (debootstrap, chroot)" >&2; exit 1; }
deb="${1:-}"
[ -n "$deb" ] || deb=$(scripts/package.sh | tee /dev/stderr | tail -1)
deb=$(realpath "$deb")
scripts/install-packages.sh debootstrap

suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cache="${XDG_CACHE_HOME:-$HOME/.cache}/dorvanteel"
base="$cache/debian-root-$suite"
if [ ! -f "$base/.complete" ]; then
    echo "Making a minimal Debian $suite root (once)"
    rm -rf "$base"
    debootstrap --variant=minbase "$suite" "$base" http://deb.debian.org/debian >"$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log" >&2; exit 1; }
    touch "$base/.complete"
fi

root=$(mktemp -d /tmp/dorvanteel-debian.XXXXXX)
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$root"
}
trap cleanup EXIT
cp -a "$base/." "$root/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
printf 'wait 200\ndump /tmp/title.json\nscreenshot /tmp/title.png\n' >"$root/tmp/play.txt"

echo "Installing $(basename "$deb") with apt"
chroot "$root" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends /tmp/*.deb' >"$root/apt.log" 2>&1 ||
    { tail -30 "$root/apt.log" >&2; exit 1; }
chroot "$root" dpkg-query -W -f='${Depends}\n' dorvanteel
# The fonts Debian ships are links into their packages, which apt brought along.
for link in $(chroot "$root" dpkg -L dorvanteel | grep '\.ttf$'); do
    [ -L "$root$link" ] || continue
    target=$(chroot "$root" readlink -f "$link")
    chroot "$root" test -f "$target" && chroot "$root" dpkg -S "$target" >/dev/null ||
        { echo "the package's font $link leads to $target, which no installed package holds" >&2; exit 1; }
    echo "$link -> $target ($(chroot "$root" dpkg -S "$target" | cut -d: -f1))"
done

echo "Starting the installed game headless from /tmp"
log="$root/game.log"
chroot "$root" sh -c 'cd /tmp && /usr/games/dorvanteel --headless --data-dir /tmp/data --script /tmp/play.txt' \
    >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
if grep -Ei 'missing|cannot read file|refused file name' "$log" >&2; then
    echo "the installed game lacks resources" >&2
    exit 1
fi
grep -q '"scene": *"LoginScene"' "$root/tmp/title.json" ||
    { echo "the installed game did not reach its title" >&2; exit 1; }
cp "$root/tmp/title.png" "$cache/package-title.png"
echo "The package installs on a fresh Debian $suite root; its game reached the title" \
    "(screenshot: $cache/package-title.png)"
