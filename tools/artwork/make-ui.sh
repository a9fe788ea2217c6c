#!/usr/bin/env bash
# Makes the interface icons in assets/ui/ from the Fluent Emoji Flat icon set (MIT, Microsoft
# Corporation). The PNGs are committed; the build never runs this. Needs node/npm and rsvg-convert.
#   tools/artwork/make-ui.sh [size]      (default 128 px)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../assets/ui"
size="${1:-128}"
cd "$here"
[ -d node_modules/@iconify-json/fluent-emoji-flat ] || npm install --no-audit --no-fund --silent

# asset name (ui/NAME) = icon name in the set
icons=(
  star=star
  star-glow=glowing-star
  lock=locked
  zoom=magnifying-glass-tilted-left
  sound-on=speaker-high-volume
  sound-off=muted-speaker
  help=light-bulb
  video=film-frames
  arrow-left=left-arrow
  arrow-right=right-arrow
  home=house
  trophy=trophy
  party=party-popper
  check=check-mark-button
  cross=cross-mark
  gem=gem-stone
  gift=wrapped-gift
  rate=thumbs-up
)

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
node - "$tmp" "${icons[@]}" <<'JS'
const fs = require("fs");
const path = require("path");
const set = require("./node_modules/@iconify-json/fluent-emoji-flat/icons.json");
const [dir, ...pairs] = process.argv.slice(2);
for (const pair of pairs) {
  const [asset, icon] = pair.split("=");
  const data = set.icons[icon];
  if (!data) { console.error(`no icon ${icon} in the set`); process.exit(1); }
  const w = data.width || set.width || 16, h = data.height || set.height || 16;
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="${data.left || 0} ${data.top || 0} ${w} ${h}">${data.body}</svg>`;
  fs.writeFileSync(path.join(dir, asset + ".svg"), svg);
}
JS
mkdir -p "$out"
for pair in "${icons[@]}"; do
  asset="${pair%%=*}"
  rsvg-convert -w "$size" -h "$size" -o "$out/$asset.png" "$tmp/$asset.svg"
done
echo "made ${#icons[@]} icons in $out at ${size} px"
