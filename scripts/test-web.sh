#!/usr/bin/env bash
# The browser build's smoke test: builds it (scripts/build-web.sh), then serves build-web/ on
# 127.0.0.1 the way a real host would and plays it in headless Chromium (web/test/smoke.mjs): the
# compressed copies, the title from its first package, the sound on the first touch and none while
# hidden, installing, offline, clicks into the game, a shot in the first level, the save across a
# browser restart, the exit screen. Screenshots go to build-emscripten/test-shots/. Chromium is
# found on PATH or in $CHROMIUM (else Debian's is installed). WEB_SMOKE_VERBOSE=1 shows what the
# pages write to their console.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
    scripts/install-packages.sh chromium
fi
command -v npm >/dev/null || scripts/install-packages.sh npm
(cd web/test && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node web/test/smoke.mjs build-web build-emscripten/test-shots
