#!/usr/bin/env bash
# The long check: plays every level headless under AddressSanitizer, UBSan and the leak checker,
# with random aimed shots and random taps on whatever popup comes up, and reports each sanitizer
# report, leak, hang (a level running past its time) or growth of memory (the same script played
# by the plain build, whose memory the sanitizers do not blur: resident memory at the end more
# than GROWTH_MB over what it was at the tenth shot). Each level's script is kept in
# build-asan/soak/, so a failure replays with build-asan/dorvanteel --headless --level N
# --script build-asan/soak/level-N.txt. The random draws are seeded per level: a soak repeats.
# Usage: scripts/soak.sh [SHOTS] (default 150 per level); LEVELS="0 7" plays only those;
# JOBS levels run at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
shots="${1:-150}"
levels="${LEVELS:-$(seq 0 38)}"
growth_kb=$((${GROWTH_MB:-32} * 1024))
scripts/setup-asan.sh
scripts/setup.sh build-test -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
out=build-asan/soak
rm -rf "$out"
mkdir -p "$out"

# A level's script: the start, then shots aimed anywhere above the shooter, and now and then a
# few taps where popups put their buttons.
write_script() {
    local level=$1 file=$2
    RANDOM=$((level + 1))
    {
        echo "wait 130"
        for ((shot = 0; shot < shots; shot++)); do
            # A line of memory figures every ten shots.
            ((shot % 10 == 0)) && echo "mark shot-$shot"
            x=$((20 + RANDOM % 600)) y=$((420 + RANDOM % 600))
            echo "down $x $y"
            echo "move $((x + RANDOM % 21 - 10)) $y"
            echo "up $x $y"
            echo "wait $((40 + RANDOM % 50))"
            if ((RANDOM % 4 == 0)); then
                echo "tap $((100 + RANDOM % 440)) $((200 + RANDOM % 760))"
                echo "wait $((10 + RANDOM % 30))"
            fi
        done
        echo "wait 900"
        echo "dump level-$level.json"
    } > "$file"
}

# Plays one level; prints one line, and FAIL lines for what went wrong.
play_level() {
    local level=$1
    local script="$out/level-$level.txt" data="$out/data-$level"
    write_script "$level" "$script"
    local code=0
    ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        timeout "${LEVEL_SECONDS:-600}" build-asan/dorvanteel --headless --mute --level "$level" \
        --data-dir "$data" --script "$script" > "$out/log-$level.txt" 2>&1 || code=$?
    rm -rf "$data"
    timeout "${LEVEL_SECONDS:-600}" build-test/dorvanteel --headless --mute --level "$level" \
        --data-dir "$data" --script "$script" --frame-stats "$out/stats-$level.txt" \
        > /dev/null 2>&1 || true
    local problems=()
    [ "$code" -eq 124 ] && problems+=("hang: still running after ${LEVEL_SECONDS:-600} s")
    [ "$code" -ne 0 ] && [ "$code" -ne 124 ] && problems+=("exit code $code")
    grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$out/log-$level.txt" &&
        problems+=("$(grep -m1 -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" \
            "$out/log-$level.txt")")
    # Columns: seconds steps frames drawn cpu rss_kb peak_kb label; from the tenth shot on, when
    # the level's pictures and effects are all loaded.
    local first last
    first=$(awk '$8 == "shot-10" { print $6; exit }' "$out/stats-$level.txt" 2>/dev/null || true)
    last=$(awk 'END { print $6 }' "$out/stats-$level.txt" 2>/dev/null || true)
    if [ -n "$first" ] && [ -n "$last" ] && [ $((last - first)) -gt "$growth_kb" ]; then
        problems+=("memory grew from ${first} kB to ${last} kB")
    fi
    echo "level $level: ${#problems[@]} problem(s), memory ${first:-?} -> ${last:-?} kB"
    for problem in "${problems[@]}"; do echo "FAIL level $level: $problem (see $out/log-$level.txt)"; done
}
export -f write_script play_level
export out shots growth_kb

# shellcheck disable=SC2086
printf '%s\n' $levels | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'play_level {}' | tee "$out/report.txt"
if grep -q "^FAIL" "$out/report.txt"; then
    echo "soak: $(grep -c '^FAIL' "$out/report.txt") problem(s); see $out/report.txt"
    exit 1
fi
echo "soak: every level played clean"
