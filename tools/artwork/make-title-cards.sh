#!/usr/bin/env bash
# The picture cards of the title screen: small copies of three stages' pictures, so that the
# title does not decode full-size pictures at start-up. Run after the pictures change.
set -euo pipefail
cd "$(dirname "$0")/../.."
for n in 1 5 12; do
  /usr/bin/convert "assets/pictures/img$n.jpg" -resize 360x270 -quality 88 "assets/ui/title-img$n.jpg"
done
