#!/usr/bin/env bash
# Plays a level in a window on a virtual display, the way a slow player's machine runs it: two
# cores, no GPU, the window at 640 × 1136 (or the size SIZE asks for). By default level 24, whose won stage holds about 30
# falling bubbles at once (level 0's about 11). Prints, for each part of the run (an idle
# level, aiming and flight, the bonus stage, the won popup), the frames per second (median and
# worst second), the logic steps per second (60 = real time), the frames actually drawn, the
# CPU of the game's process, and the peak memory of the whole run.
# Options through the environment: DORVANTEEL (the executable, default build-test/dorvanteel),
# CORES (default 0,1), RUNS (repeats, default 1; the figures are medians over all seconds),
# RENDER (SDL's renderer; default the game's own choice, software; opengl measures software GL),
# LEVEL (the game's level number, as --level takes it; default 24), SIZE (WIDTHxHEIGHT: the
# window resized to that size once it opened; with FULLSCREEN=1 the display has that size and
# the game starts full screen on it, under a window manager as on a desktop).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${DORVANTEEL:-build-test/dorvanteel}
level=${LEVEL:-24}
cores=${CORES:-0,1}
runs=${RUNS:-1}
render=()
[ -n "${RENDER:-}" ] && render=(SDL_RENDER_DRIVER="$RENDER" SDL_FRAMEBUFFER_ACCELERATION=1)
if [ ! -x "$exe" ] || [ ! -x build-test/levelbot ]; then
    scripts/setup.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
size=${SIZE:-}
[ -z "$size" ] || [[ "$size" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] ||
    { echo "bench-window: SIZE is WIDTHxHEIGHT, not $size" >&2; exit 2; }
screen=1280x1400
fullscreen=()
if [ -n "${FULLSCREEN:-}" ]; then
    [ -n "$size" ] || { echo "bench-window: FULLSCREEN needs a SIZE" >&2; exit 2; }
    # Full screen is the window manager's to grant: without one the window keeps its size.
    scripts/install-packages.sh openbox
    screen=$size
    fullscreen=(--fullscreen)
elif [ -n "$size" ]; then
    # The display holds the resized window whole.
    screen="$(( ${size%x*} > 1280 ? ${size%x*} : 1280 ))x$(( ${size#*x} > 1400 ? ${size#*x} : 1400 ))"
fi
for tool in Xvfb taskset /usr/bin/python3 ${size:+xdotool}; do
    command -v "$tool" > /dev/null || { echo "bench-window: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d /tmp/dorvanteel-bench-window.XXXXXX)
xvfb_pid=
wm_pid=
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
    if [ -n "${KEEP:-}" ]; then echo "bench-window: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

# The won level's script with an idle stretch before the first shot and the parts named: the
# shots are the ones the level bot's strong player wins with (it counts levels from 1), so they
# stay in step with the level's tuning; the stage runs from the last shot to the end of that
# script (the won popup up), then the popup.
shots=$work/won.txt
build-test/levelbot --levels "$((level + 1))" --runs 1 --players strong --script "$shots" > /dev/null
last_shot=$(grep -n '^up' "$shots" | tail -1 | cut -d: -f1)
{
    # Two seconds for the window to take its size, outside every part.
    [ -n "$size" ] && echo "wait 120"
    awk -v last="$last_shot" '
        /^dump/ { next }
        /^down/ && !started { print "mark idle-level"; print "wait 600"; print "mark aim-and-flight"; started = 1 }
        { print }
        NR == last { print "mark bonus-stage" }
    ' "$shots"
    echo "mark won-popup"
    echo "wait 600"
    echo "quit"
} > "$work/play.txt"

# Display and game share the two cores, as on a two-core machine.
exec 3> "$work/display"
taskset -c "$cores" Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -1 "$work/display")"
if [ -n "${FULLSCREEN:-}" ]; then
    DISPLAY=$display taskset -c "$cores" openbox > /dev/null 2>&1 &
    wm_pid=$!
    sleep 0.5
fi

for run in $(seq "$runs"); do
    rm -rf "$work/data"
    env "${render[@]}" DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy \
        taskset -c "$cores" "$exe" --mute --data-dir "$work/data" --level "$level" "${fullscreen[@]}" \
        --script "$work/play.txt" --frame-stats "$work/stats-$run.txt" > "$work/log-$run.txt" 2>&1 &
    game=$!
    if [ -n "$size" ] && [ -z "${FULLSCREEN:-}" ]; then
        window=$(DISPLAY=$display timeout 20 xdotool search --sync --name Dorvanteel | head -1)
        DISPLAY=$display xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
    fi
    wait "$game" ||
        { echo "bench-window: run $run failed:" >&2; tail -5 "$work/log-$run.txt" >&2; exit 1; }
    grep '^window:' "$work/log-$run.txt" | tail -1 >&2 || true
done

/usr/bin/python3 - "$work"/stats-*.txt << 'EOF'
import statistics, sys
parts, order, peaks = {}, [], []
for name in sys.argv[1:]:
    peaks.append(0)
    for line in open(name):
        seconds, steps, frames, drawn, cpu, rss, hwm, label = line.split()
        peaks[-1] = max(peaks[-1], int(hwm))
        seconds = float(seconds)
        # Seconds cut short by a new part of the run say little about a rate.
        if label == "-" or seconds < 0.9:
            continue
        if label not in parts:
            parts[label] = []
            order.append(label)
        parts[label].append((int(frames) / seconds, int(steps) / seconds, int(drawn) / seconds,
                             100 * float(cpu) / seconds))
print(f"{'part of the run':<18} {'fps median':>10} {'fps worst':>9} {'steps/s':>8} "
      f"{'drawn/s':>8} {'CPU %':>6}")
for label in order:
    rows = parts[label]
    column = lambda i: [row[i] for row in rows]
    print(f"{label:<18} {statistics.median(column(0)):>10.1f} {min(column(0)):>9.1f} "
          f"{statistics.median(column(1)):>8.1f} {statistics.median(column(2)):>8.1f} "
          f"{statistics.median(column(3)):>6.1f}")
# The peak varies from run to run (the software GL driver's own allocations): the median run's
# and the highest are both shown.
print(f"peak memory: {statistics.median(peaks) / 1024:.1f} MB (median of {len(peaks)} runs; "
      f"highest {max(peaks) / 1024:.1f} MB)")
EOF
