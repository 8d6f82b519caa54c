#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Synthesises the program's short sounds as 8-bit mono PCM wave files into this folder.

Run by hand when a sound changes; the .wav files are kept beside this script."""
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, rate, samples):
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        # 8-bit wave data is unsigned, silence at 128.
        w.writeframes(bytes(max(0, min(255, int(round(128 + 120 * s)))) for s in samples))


def tone(rate, count, pitch, decay, harmonics=(1.0,), attack=0.004):
    out = []
    for n in range(count):
        t = n / rate
        env = min(1.0, t / attack) * math.exp(-t * decay)
        v = sum(a * math.sin(2 * math.pi * pitch * (k + 1) * t) for k, a in enumerate(harmonics))
        out.append(env * v / sum(harmonics))
    return out


def mix(length, *parts):
    out = [0.0] * length
    for start, samples in parts:
        for i, s in enumerate(samples):
            if start + i < length:
                out[start + i] += s
    peak = max(1e-9, max(abs(s) for s in out))
    return [s / peak * 0.9 for s in out]


def mistake():
    # A falling two-note buzz: 9,952 samples at 22,050 per second, about 0.45 s.
    rate, count = 22050, 9952
    hollow = (1.0, 0.0, 0.45, 0.0, 0.2)
    first = tone(rate, 4600, 392.0, 9.0, hollow)
    second = tone(rate, count - 4400, 262.0, 6.5, hollow)
    return rate, mix(count, (0, first), (4400, second))


def about():
    # A rising chime over two seconds at 7,000 samples per second.
    rate, count = 7000, 14000
    bell = (1.0, 0.35, 0.12)
    notes = [(0, 523.25), (1400, 659.25), (2800, 783.99), (4200, 1046.5)]
    parts = [(start, tone(rate, count - start, pitch, 2.2, bell)) for start, pitch in notes]
    return rate, mix(count, *parts)


def system_sounds():
    rate = 22050
    yield "beep", rate, mix(2400, (0, tone(rate, 2400, 880.0, 30.0)))
    yield "information", rate, mix(7000, (0, tone(rate, 7000, 1318.5, 9.0, (1.0, 0.3))),
                                   (0, tone(rate, 7000, 659.25, 7.0)))
    yield "warning", rate, mix(7700, (0, tone(rate, 3500, 587.33, 14.0, (1.0, 0.3))),
                                      (2600, tone(rate, 5100, 880.0, 8.0, (1.0, 0.3))))
    yield "error", rate, mix(6600, (0, tone(rate, 6600, 196.0, 8.0, (1.0, 0.6, 0.4, 0.2))))


if __name__ == "__main__":
    write("mistake", *mistake())
    write("about", *about())
    for name, rate, samples in system_sounds():
        write(name, rate, samples)
