#!/usr/bin/env bash
# Builds the Debian package of the game into build-package/ and prints its path.
# Install it with: sudo apt install ./build-package/dorvanteel_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh dpkg-dev file
# Warnings stay errors in development and CI; a package build must not fail on one that only
# an optimiser's guess raises (g++ 12's -Wrestrict on string concatenation at -O3).
# Debian's own build flags, hardened: stack protector, checked string calls, relocations read-only
# and bound at start. The fonts Debian ships come from their packages. DORVANTEEL_MAINTAINER
# names another maintainer than the default.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
scripts/setup.sh build-package -DCMAKE_BUILD_TYPE=Release -DDORVANTEEL_TESTS=OFF \
    -DDORVANTEEL_BENCH=OFF -DDORVANTEEL_WERROR=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DDORVANTEEL_SYSTEM_FONTS=ON \
    ${DORVANTEEL_MAINTAINER:+"-DDORVANTEEL_MAINTAINER=$DORVANTEEL_MAINTAINER"}
rm -f build-package/dorvanteel_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/dorvanteel_*.deb
