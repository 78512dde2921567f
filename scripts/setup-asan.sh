#!/usr/bin/env bash
# Installs what is missing and builds the sanitizer build in build-asan: clang with
# AddressSanitizer, UBSan (with float-cast-overflow) and the fuzz targets. Used by the tests,
# the fuzzing and the soak.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DDORVANTEEL_SANITIZE=ON \
    -DDORVANTEEL_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ -DDORVANTEEL_FUZZ=ON
