#!/usr/bin/env bash
# Builds the browser version with its in-process tests, runs those under Node, then the browser
# tests in headless chromium (Debian's, installed when missing; puppeteer-core from npm drives
# it). SOWAR_NATIVE may name the native game, whose first frame the page's title is compared with.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$web_root/build.sh" -DSOWAR_WEB_TESTS=ON
# Three tests are left out: one changes the time zone (the browser's C library knows only UTC
# and the page's own zone), one puts a named pipe in place of a level file (Node's file system
# has none), one captures standard error (whose descriptor Node's console does not let redirect).
skipped=Daily.TheGapBetweenThePreviousPlayAndTheStartDayDecides:LevelFile.LoadingAFolderChecksTheStageOfEachFile
skipped+=:Log.StandardErrorOnlyWhenVerbose
for suite in engine platform game; do
  echo "$suite tests under Node"
  (cd "$web_build" && "$web_root/node.sh" "tests/${suite}_tests.js" --gtest_brief=1 --gtest_filter="-$skipped")
done
web_packages chromium
# Debian's nodejs comes without npm: Debian's npm package brings it.
command -v npm >/dev/null || web_packages npm
cd "$web_root"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
echo "browser tests (chromium $(chromium --version 2>/dev/null | awk '{print $2}'), node $(node --version))"
# One file at a time, each with a browser of its own (Node 18's runner has no
# --test-concurrency). Each test has a time limit of its own (tests/harness.mjs); each file
# too, SOWAR_WEB_FILE_TIMEOUT seconds, after which it and its browser are stopped and it fails.
file_seconds=${SOWAR_WEB_FILE_TIMEOUT:-600}
failed=0
for file in tests/*.test.mjs; do
  status=0
  SOWAR_WEB_SITE="$web_build/site" timeout --kill-after=30 "$file_seconds" node --test "$file" || status=$?
  if ((status == 124 || status == 137)); then
    echo "web/$file: still running after $file_seconds s: stopped, failed"
  fi
  ((status == 0)) || failed=1
done
exit "$failed"
