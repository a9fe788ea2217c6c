#!/usr/bin/env bash
# Without a display, ./play.sh and the game itself say so and end with a non-zero code, before
# building or opening anything. $1: the repository, $2: the game's program.
set -uo pipefail
repo=$1 game=$2
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail=0
check() {  # name, code, stderr
  if (($2 == 0)); then echo "$1: ended with code 0 without a display"; fail=1; fi
  if ! grep -q "no display" <<<"$3"; then echo "$1: did not say so: $3"; fail=1; fi
}
clean=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
err=$("${clean[@]}" bash "$repo/play.sh" 2>&1 >/dev/null); check play.sh $? "$err"
err=$("${clean[@]}" "$game" --data "$data" 2>&1 >/dev/null); check sowar $? "$err"
exit $fail
