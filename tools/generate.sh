#!/bin/sh
# Regenerates every picture, sheet, layout, animation, particle file, font and sound into res/.
# Set GEN_ONLY to a comma-separated list of steps (e.g. "layouts,fonts") to run only those.
set -e
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 "$here/gen/generate.py" "$here/../res"
