#!/usr/bin/env bash
# Renders the game's seven sound effects into assets/sounds/*.ogg (Vorbis, mono, 44.1 kHz):
# phrases.py writes each effect's notes as a MIDI file, FluidSynth plays it with the Fluid R3
# General MIDI soundfont (Debian's fluid-soundfont-gm, MIT licence, kept as
# assets/sounds/LICENSE-FluidR3_GM.txt), sox cuts it to length with fades at both ends, and each
# is brought to its loudness as measured by ffmpeg's EBU R128 meter. The table printed at the end
# is measured from the encoded files; tests/content checks the committed files against the same
# figures. The OGG files are committed; the build never runs this.
#
# Needs: fluidsynth fluid-soundfont-gm sox libsox-fmt-vorbis ffmpeg python3 (Debian 12).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../assets/sounds"
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
[ -f "$font" ] || { echo "no $font: apt-get install fluid-soundfont-gm" >&2; exit 1; }
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
rate=44100

python3 "$here/phrases.py" "$tmp"

# Integrated loudness (LUFS) of a file followed by 0.4 s of silence, so that a sound shorter than
# the meter's 400 ms block is measured as one block.
loudness() {
  ffmpeg -hide_banner -nostats -i "$1" -af "apad=pad_dur=0.4,ebur128=peak=true" -f null - 2>&1 |
    awk '/Integrated loudness:/ {s = 1} s && /I:/ {print $2; exit}'
}
# True peak (dBTP) of a file.
true_peak() {
  ffmpeg -hide_banner -nostats -i "$1" -af "ebur128=peak=true" -f null - 2>&1 |
    awk '/True peak:/ {s = 1} s && /Peak:/ {print $2; exit}'
}

# effect NAME REVERB SECONDS FADE_OUT TARGET_LUFS [SOX EFFECTS...]: render, cut to SECONDS with a
# its peak at full scale and the extra effects applied, a 6 ms fade in and a FADE_OUT seconds fade
# out (half a sine, so the tail ends smoothly), and bring to TARGET.
effect() {
  local name="$1" reverb="$2" seconds="$3" fade="$4" target="$5"
  shift 5
  fluidsynth -ni -q -R "$reverb" -C 0 -g 0.8 -r $rate \
    -o synth.reverb.room-size=0.35 -o synth.reverb.damp=0.4 -o synth.reverb.level=0.5 \
    -F "$tmp/$name-raw.wav" "$font" "$tmp/$name.mid" >/dev/null
  sox "$tmp/$name-raw.wav" -b 24 "$tmp/$name-cut.wav" remix - trim 0 "$seconds" gain -n -1 "$@" fade h 0.006 "$seconds" "$fade"
  local measured gain
  measured="$(loudness "$tmp/$name-cut.wav")"
  gain="$(echo "$target - ($measured)" | bc -l)"
  sox -V1 "$tmp/$name-cut.wav" -C 6 "$out/$name.ogg" gain "$gain"
}

# The chimes a little louder than the taps; the wrong word's sound the quietest with the tap, and
# 1.5 LU under the right word's. The wood block's strike, a millisecond or two, peaks far above
# the rest of it: a fast limiter takes about 8 dB off that strike.
#      name   reverb length fade-out target
effect sett   0      0.18   0.10     -20.5  compand 0.0002,0.004 3:-60,-60,-9,-9,0,-9 0 -90 0.0005
effect press  0      0.12   0.07     -21
effect cor    1      0.74   0.38     -19.5
effect ron    0      0.55   0.28     -21
effect win    1      1.35   0.55     -19.5
effect help   1      0.75   0.36     -20
effect begin  1      0.74   0.38     -20

printf '%-6s %8s %10s %9s\n' sound seconds "LUFS" "dBTP"
lo=0 hi=-100
for f in sett press cor ron win help begin; do
  l="$(loudness "$out/$f.ogg")"
  printf '%-6s %8.3f %10s %9s\n' "$f" "$(soxi -D "$out/$f.ogg")" "$l" "$(true_peak "$out/$f.ogg")"
  lo="$(echo "if ($l < $lo) $l else $lo" | bc -l)"
  hi="$(echo "if ($l > $hi) $l else $hi" | bc -l)"
done
printf 'loudness spread: %.1f LU\n' "$(echo "$hi - ($lo)" | bc -l)"
