#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UBSan and runs the whole suite; then,
# when no ctest arguments narrow the run, the window's start-up (game set up on a second thread
# while the window opens) under ThreadSanitizer and, when clang is there, a short run of each
# libFuzzer target (the store reader, the level loader) from its seed corpus, and the browser
# version and its tests in headless chromium (web/test.sh). --no-web (given first) leaves the
# browser out; --web (given first) keeps it in even when ctest arguments follow. SOWAR_TEST_JOBS sets
# how many tests run at once (all cores by default).
set -euo pipefail
cd "$(dirname "$0")"
web=auto
case "${1:-}" in
  --web) web=1; shift ;;
  --no-web) web=0; shift ;;
esac
if [ "$web" = auto ]; then
  if (($# == 0)); then web=1; else web=0; fi
fi
tools/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOWAR_SANITIZE=ON -DSOWAR_BENCH=ON >/dev/null
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "${SOWAR_TEST_JOBS:-$(nproc)}" "$@"
if (($# == 0)); then
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOWAR_TSAN=ON -DSOWAR_TESTS=OFF -DSOWAR_BENCH=OFF >/dev/null
  cmake --build build-tsan --target sowar
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  echo "window start-up under ThreadSanitizer"
  TSAN_OPTIONS=halt_on_error=1:exitcode=66 build-tsan/sowar --data "$scratch/data" --frames 30 --exit
  echo "window start-up under ThreadSanitizer: no data race"
  if command -v clang++ >/dev/null; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOWAR_FUZZ=ON \
      -DSOWAR_TESTS=OFF -DSOWAR_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target store_fuzz level_fuzz
    for target in store:fuzz/corpus/store level:assets/levels; do
      name="${target%%:*}_fuzz" seeds="${target#*:}"
      mkdir -p "$scratch/$name"
      if ! build-fuzz/fuzz/$name -max_total_time=5 -timeout=10 -max_len=65536 "$scratch/$name" "$seeds" >"$scratch/$name.log" 2>&1; then
        cat "$scratch/$name.log"
        echo "$name: failed"
        exit 1
      fi
      echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$scratch/$name.log"), no crash, leak or timeout"
    done
  else
    echo "no clang++: fuzz targets skipped"
  fi
fi
if ((web)); then
  SOWAR_NATIVE="$PWD/build-test/sowar" web/test.sh
fi
