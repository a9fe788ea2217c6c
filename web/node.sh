#!/bin/sh
# Runs one of emscripten's outputs (a try-run of a configure step, a test) under node, without
# node's fetch, which emscripten's loader would otherwise use to fetch its .wasm by path.
exec node --no-experimental-fetch "$@"
