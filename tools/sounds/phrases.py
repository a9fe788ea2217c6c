#!/usr/bin/env python3
"""Writes the notes of the game's seven sound effects as Standard MIDI files, one per effect, for
make-sounds.sh to render through FluidSynth with a General MIDI soundfont.

The palette is one of mallets and wood: a wood block for the letter tile, a soft marimba tap for a
button, vibraphone and celesta chimes for a right word and for the start, a low marimba for a
wrong word, glockenspiel over vibraphone for the win.

usage: phrases.py OUTDIR"""
import os
import struct
import sys

# General MIDI programs (counted from 0) and the percussion channel's notes.
CELESTA, GLOCKENSPIEL, MUSIC_BOX, VIBRAPHONE, MARIMBA, KALIMBA = 8, 9, 10, 11, 12, 108
HI_WOOD_BLOCK, LOW_WOOD_BLOCK, CLAVES = 76, 77, 75
DRUMS = 9  # the percussion channel


def note(name):
    """A note name such as "C5" or "F#4" as a MIDI number (C4 = 60)."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    pitch = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch, rest = pitch + 1, rest[1:]
    elif rest.startswith("b"):
        pitch, rest = pitch - 1, rest[1:]
    return 12 * (int(rest) + 1) + pitch


# Each effect: its channels' programs, then its notes as (channel, note, velocity, start s, length s).
# Times are in seconds; the file plays at 120 beats a minute with 480 ticks a beat.
EFFECTS = {
    # A short wooden clack: the high wood block over the low one, a short marimba note for body.
    "sett": {"programs": {0: MARIMBA},
             "notes": [(DRUMS, HI_WOOD_BLOCK, 96, 0.0, 0.08), (DRUMS, LOW_WOOD_BLOCK, 80, 0.0, 0.08), (0, note("D5"), 64, 0.0, 0.08)]},
    # A gentle tap for a button: one soft, short marimba note.
    "press": {"programs": {0: MARIMBA}, "notes": [(0, note("G5"), 70, 0.0, 0.06)]},
    # A warm chime: a rising major third on the vibraphone, the celesta doubling the top note.
    "cor": {"programs": {0: VIBRAPHONE, 1: CELESTA},
            "notes": [(0, note("C5"), 96, 0.0, 0.45), (0, note("E5"), 100, 0.08, 0.5), (1, note("E6"), 60, 0.08, 0.35)]},
    # A soft low sound: two falling marimba notes, a minor third down, played softly.
    "ron": {"programs": {0: MARIMBA}, "notes": [(0, note("E3"), 80, 0.0, 0.2), (0, note("C#3"), 72, 0.14, 0.3)]},
    # A short bright phrase: C5 E5 G5 on the beats (0, 0.15, 0.30 s), then the C6 chord at 0.45 s,
    # glockenspiel over vibraphone.
    "win": {"programs": {0: VIBRAPHONE, 1: GLOCKENSPIEL},
            "notes": [(1, note("C6"), 92, 0.0, 0.2), (0, note("C5"), 80, 0.0, 0.25),
                      (1, note("E6"), 92, 0.15, 0.2), (0, note("E5"), 80, 0.15, 0.25),
                      (1, note("G6"), 96, 0.30, 0.2), (0, note("G5"), 84, 0.30, 0.25),
                      (1, note("C7"), 100, 0.45, 0.6), (0, note("C5"), 84, 0.45, 0.8), (0, note("E5"), 80, 0.45, 0.8),
                      (0, note("G5"), 80, 0.45, 0.8), (0, note("C6"), 88, 0.45, 0.8)]},
    # A sparkle: five quick celesta notes rising.
    "help": {"programs": {0: CELESTA},
             "notes": [(0, note(n), 84, 0.045 * i, 0.2) for i, n in enumerate(["G5", "C6", "E6", "G6", "C7"])]},
    # A gentle start: G4 then C5 on the vibraphone, soft and round.
    "begin": {"programs": {0: VIBRAPHONE}, "notes": [(0, note("G4"), 84, 0.0, 0.3), (0, note("C5"), 88, 0.12, 0.45)]},
}

TICKS_PER_BEAT = 480
SECONDS_PER_BEAT = 0.5  # tempo 500000 us a beat


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def ticks(seconds):
    return round(seconds / SECONDS_PER_BEAT * TICKS_PER_BEAT)


def midi_file(effect):
    events = []  # (tick, order, bytes): offs before ons at one tick
    for ch, program in effect["programs"].items():
        events.append((0, 0, bytes([0xC0 | ch, program])))
    for ch, key, vel, start, length in effect["notes"]:
        events.append((ticks(start), 2, bytes([0x90 | ch, key, vel])))
        events.append((ticks(start + length), 1, bytes([0x80 | ch, key, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray(b"\x00\xff\x51\x03" + (500000).to_bytes(3, "big"))
    now = 0
    for tick, _, data in events:
        track += varlen(tick - now) + data
        now = tick
    # The track ends a while after the last note, so that the render keeps the notes' tails.
    track += varlen(ticks(1.5)) + b"\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT) + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, effect in EFFECTS.items():
        with open(os.path.join(out, name + ".mid"), "wb") as f:
            f.write(midi_file(effect))


if __name__ == "__main__":
    main()
