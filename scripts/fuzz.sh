#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), JOBS at a time, from its seeds in res/,
# in the sanitizer build (build-asan, clang). An input that breaks a target is kept under
# build-asan/fuzz-runs/<target>/; build-asan/fuzz/<target> FILE replays it.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
DORVANTEEL_FUZZ_SECONDS="$seconds" scripts/test.sh --sanitize -L fuzz --timeout $((seconds + 120))
