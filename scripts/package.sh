#!/usr/bin/env bash
# Builds the Debian package of the game into build-package/ and prints its path.
# Install it with: sudo apt install ./build-package/dorvanteel_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh dpkg-dev file
# Warnings stay errors in development and CI; a package build must not fail on one that only
# an optimiser's guess raises (g++ 12's -Wrestrict on string concatenation at -O3).
scripts/setup.sh build-package -DCMAKE_BUILD_TYPE=Release -DDORVANTEEL_TESTS=OFF \
    -DDORVANTEEL_BENCH=OFF -DDORVANTEEL_WERROR=OFF
rm -f build-package/dorvanteel_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/dorvanteel_*.deb
