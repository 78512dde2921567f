#!/bin/sh
# Renders overview pages of every resource under res/ into OUT_DIR (pictures, sheet frames,
# armature poses, a grey-scale bubble check, a level mock-up, the level list's whole map, and the
# layouts and lobby screens as they stack when build-*/layout_preview exists).
set -e
if [ $# -ne 1 ]; then
    echo "usage: $0 OUT_DIR" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 "$here/gen/contact_sheet.py" "$here/../res" "$1"
