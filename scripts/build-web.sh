#!/usr/bin/env bash
# Builds the browser version of the game: compiles it in build-emscripten/, then lays out the
# published site in build-web/ (web/site.mjs; build-web/README.txt says what each file is). The
# libraries come from scripts/web-deps.sh, built once and kept.
# Serve it with scripts/serve-web.sh and open http://127.0.0.1:8000/ (http://127.0.0.1:8000/?level=3
# starts straight in level 3).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(scripts/web-deps.sh | tail -1)
# cwebp turns the pictures into WebP for the published packages.
scripts/install-packages.sh webp
# Debian's emcc needs Node's shared modules for its JavaScript step.
export NODE_PATH=/usr/share/nodejs
# New libraries are a new prefix: what CMake found in the old one is forgotten.
if [ "$(cat build-emscripten/web-deps 2>/dev/null)" != "$prefix" ]; then
    rm -f build-emscripten/CMakeCache.txt
    mkdir -p build-emscripten
    echo "$prefix" >build-emscripten/web-deps
fi
emcmake cmake -S . -B build-emscripten -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build build-emscripten --parallel "${JOBS:-$(nproc)}"
node web/site.mjs build-emscripten build-web
