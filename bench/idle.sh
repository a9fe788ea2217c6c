#!/usr/bin/env bash
# CPU of the game at rest: the window opened on a fresh data folder, Play, the first message
# closed, stage 1 opened (its sound played), then the CPU ticks (1/100 s, from /proc) over 10 s
# with nothing moving.
#   bench/idle.sh [BUILD_DIR] [RUNS]     needs a display and xdotool; prints one line per run
set -euo pipefail
build="${1:-build}"
runs="${2:-1}"
command -v xdotool >/dev/null || { echo "idle: xdotool is needed (apt-get install xdotool)" >&2; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
for _ in $(seq "$runs"); do
  data="$(mktemp -d)"
  "$build/sowar" --data "$data" >/dev/null 2>&1 &
  pid=$!
  sleep 2
  win="$(xdotool search --pid "$pid" | head -1)"
  # Points in the 450 x 750 window: Play, the first message, stage 1's button, the screen.
  for at in "225 523" "225 375" "72 262" "225 375"; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$win" $at click 1
    sleep 1.5
  done
  sleep 2
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo "idle ticks in 10 s on a puzzle screen at rest: $((t1 - t0))"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$data"
done
