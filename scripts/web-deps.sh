#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2 with its image, mixer and ttf parts, FreeType,
# libwebp's decoder for the pictures, Box2D, tinyxml2, nlohmann-json) from Debian's source packages with Emscripten, once, into a
# prefix outside the tree named after their versions, so later builds and CI reuse it.
# Prints the prefix on its last line (progress goes to stderr). JOBS limits parallel compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh emscripten dpkg-dev cmake ninja-build python3

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Source packages need a deb-src entry: mirror the configured Debian entries once.
sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
if ! grep -qsE '^(Types:.*deb-src|deb-src )' "${sources[@]}"; then
    echo "Adding deb-src entries for Debian's source packages" >&2
    for f in "${sources[@]}"; do
        [ -f "$f" ] || continue
        case "$f" in
        *.sources) sed -n '/^Types:/s/\bdeb\b/deb-src/;p' "$f" |
            $sudo tee -a /etc/apt/sources.list.d/dorvanteel-deb-src.sources >/dev/null ;;
        *) sed -n 's/^deb /deb-src /p' "$f" |
            $sudo tee -a /etc/apt/sources.list.d/dorvanteel-deb-src.list >/dev/null ;;
        esac
    done
    $sudo apt-get update -qq
fi

packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype libwebp box2d tinyxml2 nlohmann-json3)
declare -A version
for p in "${packages[@]}"; do
    version[$p]=$(apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -1)
    [ -n "${version[$p]}" ] || { echo "no source package $p" >&2; exit 1; }
done

# The prefix is named after the compiler, the library versions and this recipe.
key=$({
    emcc --version | head -1
    for p in "${packages[@]}"; do echo "$p ${version[$p]}"; done
    cat "$0"
} | sha256sum | cut -c1-16)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/dorvanteel"
prefix="$cache/web-deps/$key"
export NODE_PATH=/usr/share/nodejs
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache/web-deps"
exec 9>"$cache/web-deps/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
work="$cache/web-deps/$key.work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
jobs="${JOBS:-$(nproc)}"

fetch() {
    mkdir -p "$work/src-$1"
    (cd "$work/src-$1" && apt-get source -qq "$1=${version[$1]}" >"$work/fetch-$1.log" 2>&1) ||
        { cat "$work/fetch-$1.log" >&2; exit 1; }
    find "$work/src-$1" -mindepth 1 -maxdepth 1 -type d
}

build() {
    local name="$1" src="$2"
    shift 2
    echo "Building $name for the web ($(date +%T))" >&2
    emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -40 "$work/$name.log" >&2; exit 1; }
    cmake --build "$work/build-$name" --parallel "$jobs" >>"$work/$name.log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
        { tail -40 "$work/$name.log" >&2; exit 1; }
}

# Only what the game uses of SDL (video, events, audio, gamepads): the rest is download a phone
# waits for.
build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
# The game's fonts are TrueType: FreeType registers only the modules that read and draw them (its
# hinter too, so the glyphs come out as before), and the other formats' are left out of the wasm.
freetype=$(fetch freetype)
cat >"$freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
# The browser build's pictures are lossless WebP (web/site.mjs): only the decoder is linked.
build webp "$(fetch libwebp)" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
    -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF \
    -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF -DWEBP_ENABLE_SIMD=OFF
# The game's pictures are PNG and JPEG, in the browser WebP where that is smaller: no other
# format's reader is linked.
build sdl2-image "$(fetch libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_WEBP_SHARED=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2-mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=OFF
build box2d "$(fetch box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
build tinyxml2 "$(fetch tinyxml2)" -Dtinyxml2_BUILD_TESTING=OFF
build nlohmann-json "$(fetch nlohmann-json3)" -DJSON_BuildTests=OFF

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
