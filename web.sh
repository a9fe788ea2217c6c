#!/usr/bin/env bash
# Builds the browser version (the toolchain and its libraries the first time) and serves it at
# http://127.0.0.1:8000 until stopped.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
web/build.sh
echo "Sowar is served at http://127.0.0.1:8000 (Ctrl-C stops it)"
exec /usr/bin/python3 web/serve.py build-web/site 8000 127.0.0.1
