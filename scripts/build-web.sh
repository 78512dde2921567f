#!/usr/bin/env bash
# Builds the browser version of the game into build-web/ (index.html, dorvanteel.js, .wasm, and
# .data with the resources). The libraries come from scripts/web-deps.sh, built once and kept.
# Serve it with: python3 -m http.server -d build-web -b 127.0.0.1 8000
# and open http://127.0.0.1:8000/ (http://127.0.0.1:8000/?level=3 starts straight in level 3).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(scripts/web-deps.sh | tail -1)
# Debian's emcc needs Node's shared modules for its JavaScript step.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build build-web --parallel "${JOBS:-$(nproc)}"
ls -l build-web/index.html build-web/dorvanteel.{js,wasm,data}
