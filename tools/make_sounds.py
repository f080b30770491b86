#!/usr/bin/env python3
"""Synthesises Lumora's short UI cues into assets/sounds/<id>.wav (16-bit mono, 22050 Hz).

Each cue is a few enveloped tones; run again after changing a recipe and commit the WAVs.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def tone(freq_from, freq_to, seconds, volume=0.5, decay=8.0):
    """A sine sweep with a quick attack and an exponential decay."""
    n = int(RATE * seconds)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        freq = freq_from + (freq_to - freq_from) * t
        phase += 2 * math.pi * freq / RATE
        attack = min(1.0, i / (RATE * 0.004))
        out.append(volume * attack * math.exp(-decay * t) * math.sin(phase))
    return out


def noise(seconds, volume=0.5, decay=12.0, seed=3):
    rng = random.Random(seed)
    n = int(RATE * seconds)
    return [volume * math.exp(-decay * i / n) * (rng.random() * 2 - 1) for i in range(n)]


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(*parts):
    length = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(length)]


CUES = {
    # a short, bright tap
    "di": lambda: tone(1800, 1600, 0.06, 0.45, 10),
    # a soft swoosh for menus opening and closing
    "menuInOut": lambda: mix(tone(500, 900, 0.18, 0.3, 4), noise(0.18, 0.08, 6)),
    # a two-note hint
    "hint2": lambda: tone(880, 880, 0.09, 0.4, 6) + silence(0.03) + tone(1320, 1320, 0.12, 0.4, 6),
    # a rising three-note confirmation
    "done": lambda: tone(660, 660, 0.08, 0.4, 5) + tone(880, 880, 0.08, 0.4, 5) + tone(1320, 1320, 0.16, 0.4, 5),
    # a camera shutter: a click of noise and a low thump
    "shutter3": lambda: mix(noise(0.05, 0.6, 20, 7), tone(180, 90, 0.12, 0.5, 12))
    + noise(0.06, 0.4, 20, 11),
}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.95 / peak)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * scale * 32767)) for s in samples))


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "sounds"
    root.mkdir(parents=True, exist_ok=True)
    for cue, recipe in CUES.items():
        write(root / f"{cue}.wav", recipe())
        print(root / f"{cue}.wav")


if __name__ == "__main__":
    main()
