#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UBSan and runs the whole suite; then,
# when no ctest arguments narrow the run, the window's start-up (game set up on a second thread
# while the window opens) under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOWAR_SANITIZE=ON -DSOWAR_BENCH=ON >/dev/null
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)" "$@"
if (($# == 0)); then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOWAR_TSAN=ON -DSOWAR_TESTS=OFF -DSOWAR_BENCH=OFF >/dev/null
  cmake --build build-tsan --target sowar
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
  echo "window start-up under ThreadSanitizer"
  TSAN_OPTIONS=halt_on_error=1:exitcode=66 build-tsan/sowar --data "$data" --frames 30 --exit
  echo "window start-up under ThreadSanitizer: no data race"
fi
