#!/usr/bin/env bash
# Builds the browser version and runs its browser tests in headless chromium (Debian's,
# installed when missing; puppeteer-core from npm drives it). SOWAR_NATIVE may name the native
# game, whose first frame the page's title is compared with.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$web_root/build.sh"
web_packages chromium
cd "$web_root"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
echo "browser tests (chromium $(chromium --version 2>/dev/null | awk '{print $2}'))"
SOWAR_WEB_SITE="$web_build/site" node --test --test-concurrency=1 tests/
