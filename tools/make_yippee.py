#!/usr/bin/env python3
"""Writes data/yippee.wav: a short rising three-note chime (22.05 kHz, 16-bit mono)."""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def note(freq, seconds, volume=0.5):
    count = int(RATE * seconds)
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, i / (RATE * 0.01)) * math.exp(-4.0 * t)
        sample = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
        yield volume * envelope * sample / 1.3


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data" / "yippee.wav"
    samples = []
    for freq, length in ((523.25, 0.12), (659.25, 0.12), (783.99, 0.12), (1046.5, 0.35)):
        samples.extend(note(freq, length))
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    with wave.open(str(target), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
