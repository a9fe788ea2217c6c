#!/usr/bin/env bash
# Builds the browser version: the toolchain and the libraries when missing (web/libs.sh), then
# the game and its site into build-web/site (web/site.py: the page, the service worker, the
# manifest and icons, the loader, wasm and start-up package under hashed names, the later
# stages' pictures, each compressed beside itself). Arguments go to CMake: -DSOWAR_WEB_TESTS=ON
# (web/test.sh) adds the in-process tests for Node.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$web_root/libs.sh"
web_packages nlohmann-json3-dev brotli python3-fonttools python3-pil
emcmake cmake -S "$web_root" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSOWAR_WEB_LIBS="$web_libs/prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$web_root/node.sh" -DSOWAR_WEB_TESTS=OFF "$@" >/dev/null
cmake --build "$web_build" -j "$web_jobs"
