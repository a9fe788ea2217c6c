#!/usr/bin/env bash
# Start-up and per-frame cost of the game against the empty SDL2 program, in one display.
#   bench/compare.sh [BUILD_DIR] [FRAMES]     (default build, 300; PAIRS=N for the paired part, default 11)
# Starts its own Xvfb when DISPLAY is unset. Each program runs 5 times for 1 frame and 5 times
# for FRAMES + 1 frames; medians of the wall times give start-up (to the first presented frame
# and exit) and the cost per further frame. The game is run as `sowar --frames N --exit`.
set -euo pipefail
build="${1:-build}"
frames="${2:-300}"
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
empty="$build/bench/bench_empty_sdl"
game="$build/sowar"
[ -x "$empty" ] || { echo "no $empty: build the bench_empty_sdl target" >&2; exit 1; }

if [ -z "${DISPLAY:-}" ]; then
  display=":$((90 + RANDOM % 9))"
  Xvfb "$display" -screen 0 720x1280x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  export DISPLAY="$display"
  sleep 1
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# median wall time in ms of: "$@"
median_ms() {
  local times=()
  for _ in 1 2 3 4 5; do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{printf "%.2f", $1 / 1000}'
}

measure() {  # name, command prefix...
  local name="$1"
  shift
  local one many
  one=$(median_ms "$@" 1)
  many=$(median_ms "$@" $((frames + 1)))
  local per
  per=$(awk -v a="$one" -v b="$many" -v n="$frames" 'BEGIN { printf "%.3f", (b - a) / n }')
  echo "$name start-up-ms $one per-frame-ms $per" >&2
  echo "$one $per"
}

read -r e_start e_frame < <(measure "empty" "$empty" --frames)
if [ -x "$game" ]; then
  read -r g_start g_frame < <(measure "sowar" "$game" --exit --frames)
  awk -v a="$g_start" -v b="$e_start" -v c="$g_frame" -v d="$e_frame" 'BEGIN {
    printf "start-up ratio %.2f (target <= 1.1)\n", a / b;
    if (d > 0) printf "per-frame ratio %.2f (target <= 1.2)\n", c / d; else print "per-frame ratio: empty frame cost too small to measure" }'
else
  echo "no $game: only the empty program was measured" >&2
fi

# With vsync off, so that the cost shows: per-frame CPU of the screens, start-up and memory, in
# pairs with the empty program; and each screen's overdraw.
echo "--- vsync off, in pairs (min / median / max)" >&2
SDL_RENDER_VSYNC=0 python3 bench/frames.py "$build" --pairs "${PAIRS:-11}"
[ -x "$build/bench/bench_overdraw" ] && SDL_VIDEODRIVER=dummy "$build/bench/bench_overdraw"
if command -v xdotool >/dev/null; then bench/idle.sh "$build" "${IDLE_RUNS:-3}"; else echo "idle: no xdotool, not measured" >&2; fi
