#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window.
set -euo pipefail
cd "$(dirname "$0")"
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]]; then
  echo "play.sh: no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "play.sh: start it from a desktop session, or under a virtual one: xvfb-run ./play.sh" >&2
  exit 1
fi
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOWAR_TESTS=OFF -DSOWAR_BENCH=OFF >/dev/null
cmake --build build --target sowar
exec build/sowar "$@"
