#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOWAR_TESTS=OFF -DSOWAR_BENCH=OFF >/dev/null
cmake --build build --target sowar
exec build/sowar "$@"
