#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# With --sanitize the build lives in build-asan and uses AddressSanitizer and UBSan; it is built
# with clang, which also builds the fuzz targets and runs each for a few seconds. Further
# arguments go to ctest (for example -R PATTERN). BUILD_TYPE picks the plain build's type
# (RelWithDebInfo by default; CI builds and tests Release, the README's release build, and
# scripts/soak.sh follows the same setting).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-test
if [ "${1:-}" = "--sanitize" ]; then
    shift
    build=build-asan
    scripts/setup-asan.sh
else
    scripts/setup.sh "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 300 "$@"
