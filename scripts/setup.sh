#!/usr/bin/env bash
# Installs what building, playing and testing need (Debian/Ubuntu), then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments]; JOBS limits parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libbox2d-dev
    nlohmann-json3-dev libtinyxml2-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick clang-format desktop-file-utils appstream python3 faketime
    clang libclang-rt-dev)
scripts/install-packages.sh "${packages[@]}"

build="$1"
shift
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
