#!/usr/bin/env bash
# Synthesises the game's six sound effects with sox into assets/sounds/*.ogg (Vorbis, mono,
# 44.1 kHz). The OGG files are committed; the build never runs this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../assets/sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
rate=44100

# note NAME SECONDS FREQ [GAIN_DB]: a bell-like tone (sine plus a soft octave), struck and decaying.
note() {
  sox -n -r $rate -c 1 "$tmp/$1.wav" synth "$2" sine "$3" synth "$2" sine mix "$(echo "$3*2" | bc)" \
    fade l 0.004 "$2" "$(echo "$2*0.95" | bc)" gain "${4:--6}"
}
# at NAME SECONDS INPUT: INPUT delayed by SECONDS.
at() { sox "$tmp/$3.wav" "$tmp/$1.wav" pad "$2"; }
mix() { local o="$1"; shift; sox -m "${@/#/$tmp/}" "$tmp/$o.wav"; }
finish() {  # finish NAME INPUT [extra effects...]: normalise and encode
  local name="$1" in="$2"; shift 2
  sox -V1 "$tmp/$in.wav" -C 5 "$out/$name.ogg" "$@" channels 1 gain -n -3
}

# sett: a soft wooden tap on a letter tile.
sox -n -r $rate -c 1 "$tmp/tap1.wav" synth 0.08 pluck 880 fade q 0.001 0.08 0.06
sox -n -r $rate -c 1 "$tmp/tap2.wav" synth 0.08 sine 1760 fade q 0.001 0.08 0.075 gain -14
mix tap tap1.wav tap2.wav
finish sett tap lowpass 3500 gain -4

# cor: a bright two-note chime (E6 then B6).
note c1 0.25 1318.5
note c2 0.19 1975.5
at c2d 0.06 c2
mix cor c1.wav c2d.wav
finish cor cor

# ron: a low, short double buzz.
sox -n -r $rate -c 1 "$tmp/b1.wav" synth 0.14 square 110 synth 0.14 square mix 116 lowpass 700 fade q 0.005 0.14 0.04
sox "$tmp/b1.wav" "$tmp/b2.wav" pad 0.16
mix ron b1.wav b2.wav
finish ron ron trim 0 0.3 fade 0 0.3 0.03

# win: a rising fanfare arpeggio C5 E5 G5 C6, the last note held, with a little room.
note w1 0.45 523.25
note w2 0.45 659.25
note w3 0.45 783.99
note w4 0.90 1046.5 -4
at w2d 0.14 w2
at w3d 0.28 w3
at w4d 0.42 w4
mix win w1.wav w2d.wav w3d.wav w4d.wav
finish win win pad 0 0.3 reverb 30 50 60 trim 0 1.2 fade 0 1.2 0.15

# help: a magic sparkle, quick high notes rising.
parts=()
i=0
for f in 1568 1976 2349 2637 3136 3520 3951 4699; do
  note s$i 0.16 $f -10
  at sd$i "$(echo "$i*0.03" | bc)" s$i
  parts+=(sd$i.wav)
  i=$((i + 1))
done
mix help "${parts[@]}"
finish help help pad 0 0.3 reverb 40 50 80 trim 0 0.4 fade 0 0.4 0.1

# begin: a gentle start chime, G5 then C6, soft and round.
note g1 0.45 783.99 -8
note g2 0.38 1046.5 -8
at g2d 0.12 g2
mix begin g1.wav g2d.wav
finish begin begin pad 0 0.2 lowpass 5000 reverb 25 50 60 trim 0 0.5 fade 0 0.5 0.1

for f in sett cor ron win help begin; do
  printf '%-6s %s s\n' "$f" "$(soxi -D "$out/$f.ogg")"
done
