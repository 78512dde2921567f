#!/usr/bin/env bash
# Installs what building, playing and testing need (Debian/Ubuntu), then configures and builds.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake arguments]; JOBS limits parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libbox2d-dev
    nlohmann-json3-dev libtinyxml2-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick clang-format)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

build="$1"
shift
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"
