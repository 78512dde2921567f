#!/usr/bin/env bash
# How the browser build loads on an emulated mid-range phone on "Fast 3G" with its CPU slowed 4×:
# the title's first frame on a first and a repeat visit, the bytes sent, and Lighthouse's mobile
# performance and accessibility (web/measure/measure.mjs), whose reports and traces are kept in
# build-emscripten/lighthouse/. Not part of CI: a run takes minutes and its figures follow the
# machine's load. MEASURE_GPU=1 composites the page's frames on a GPU (SwiftShader's where the
# machine has none) as a phone does; by default a machine without one composites them in software
# and the page waits for each. Usage: scripts/measure-web.sh [RUNS] (3 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh >/dev/null
if [ -z "${CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
    scripts/install-packages.sh chromium
fi
command -v npm >/dev/null || scripts/install-packages.sh npm
(cd web/test && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
(cd web/measure && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node web/measure/measure.mjs build-web "${1:-3}" build-emscripten/lighthouse
