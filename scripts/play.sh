#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDORVANTEEL_TESTS=OFF -DDORVANTEEL_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found. To play without a window: build/dorvanteel --headless --script FILE"
    exit 1
fi
exec build/dorvanteel "$@"
