#!/usr/bin/env bash
# Checks the Debian package the way a distribution would: Debian's package checker (lintian)
# must print no error and no warning, and the installed software-centre entry and menu entry
# must pass AppStream's and freedesktop's validators. Fast, needs no root filesystem; for an
# install on a fresh Debian, see check-package.sh.
# Usage: scripts/lint-package.sh [PACKAGE.deb]   (default: build it with scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
deb="${1:-}"
[ -n "$deb" ] || deb=$(scripts/package.sh | tail -1)
scripts/install-packages.sh lintian appstream desktop-file-utils

echo "lintian $(basename "$deb")"
code=0
report=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1) || code=$?
# Root is how CI runs; lintian's note about it says nothing about the package.
grep -v '^running with root' <<< "$report" || true
[ "$code" -eq 0 ] || { echo "lintian: the package has errors or warnings (above)" >&2; exit 1; }

installed=$(mktemp -d /tmp/dorvanteel-lint.XXXXXX)
trap 'rm -rf "$installed"' EXIT
dpkg-deb -x "$deb" "$installed"
# The tree, not only the file: the entry's menu entry must be installed beside it.
appstreamcli validate-tree --no-net "$installed"
desktop-file-validate "$installed"/usr/share/applications/dorvanteel.desktop
echo "The package passes lintian, and its software-centre and menu entries are valid"
