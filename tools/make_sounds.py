#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Synthesises the six game sounds and writes them as PCM WAVE files.

The files are packed by hand with struct rather than with the wave module,
because the 8-bit ones carry an 18-byte fmt chunk and a fact chunk. The
length of each sound is fixed to the sample; the sizes are checked below.

All sounds are soft sine/triangle-like tones with short attacks, so each one
is audible within its first few milliseconds, and each fades to silence at
its very end. Levels peak at about -3 dBFS (the click a little louder).
"""

import math
import struct

import numpy as np

from assetlib import asset_path

PEAK_DB = -3.0
FADE_OUT = 0.03  # seconds of fade at the very end of each sound

# name: (rate, bits, samples, expected file size)
FORMATS = {
    "Beginn": (22050, 16, 44544, 89132),
    "Klick": (22050, 8, 432, 490),
    "Richtig": (44100, 16, 64512, 129068),
    "Fertig": (22050, 16, 33536, 67116),
    "Neu": (22050, 8, 40704, 40762),
    "Ende": (44100, 16, 56320, 112684),
}

NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}

BELL = ((1, 1.0), (2, 0.28), (3, 0.08), (4, 0.04))
MELLOW = ((1, 1.0), (2, 0.18), (3, 0.05))
BRASS = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.1), (6, 0.05))


def note(name):
    """Frequency of a note such as 'C5' or 'G4' (A4 = 440 Hz)."""
    semitones = NOTE_INDEX[name[0]] + 12 * (int(name[1:]) - 4)
    return 440.0 * 2.0 ** (semitones / 12.0)


def times(rate, seconds):
    return np.arange(int(round(rate * seconds))) / rate


def partials(freq, t, spectrum, brightness_decay=0.0):
    """Sum of harmonics; upper ones may die away faster, as in real bells."""
    out = np.zeros_like(t)
    for k, amp in spectrum:
        fade = np.exp(-brightness_decay * (k - 1) * t) if brightness_decay else 1.0
        out += amp * fade * np.sin(2 * math.pi * freq * k * t)
    return out


def struck(rate, freq, seconds, spectrum=BELL, attack=0.004, decay=0.35):
    """A struck tone: quick rise, then exponential decay."""
    t = times(rate, seconds)
    env = np.minimum(1.0, t / attack) * np.exp(-t / decay)
    return env * partials(freq, t, spectrum, brightness_decay=6.0)


def held(rate, freq, seconds, spectrum=BRASS, attack=0.012, release=0.25, vibrato=0.0):
    """A held tone with attack, gentle sag and release (a small ADSR)."""
    t = times(rate, seconds)
    env = np.minimum(1.0, t / attack) * (0.75 + 0.25 * np.exp(-t / 0.15))
    env *= np.clip((seconds - t) / release, 0.0, 1.0)
    wobble = 1.0 + vibrato * np.sin(2 * math.pi * 5.5 * t) * np.minimum(1.0, t / 0.3)
    phase = 2 * math.pi * freq * np.cumsum(wobble) / rate
    out = np.zeros_like(t)
    for k, amp in spectrum:
        out += amp * np.sin(k * phase)
    return env * out


def place(track, rate, start, sound, gain=1.0):
    """Mixes sound into track at start seconds, cutting what runs past the end."""
    i = int(round(start * rate))
    n = min(len(sound), len(track) - i)
    track[i : i + n] += gain * sound[:n]


def finish(track, rate, peak_db=PEAK_DB, fade=FADE_OUT):
    """Fades the tail to silence and scales to the wanted peak level."""
    n = int(rate * fade)
    track[-n:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, math.pi, n))
    track[-1] = 0.0
    return track * (10 ** (peak_db / 20.0) / np.max(np.abs(track)))


# --- the sounds -------------------------------------------------------------


def beginn(rate, count):
    """Welcome: a bouncing rise C-E-G-E-G, landing on a bright C major chord."""
    track = np.zeros(count)
    for start, name in ((0.0, "C5"), (0.15, "E5"), (0.3, "G5"), (0.45, "E5"), (0.6, "G5")):
        place(track, rate, start, struck(rate, note(name), 0.6, decay=0.22))
    place(track, rate, 0.0, struck(rate, note("C4"), 0.7, MELLOW, decay=0.3), 0.5)
    for name, gain in (("C6", 1.0), ("G5", 0.55), ("E5", 0.5), ("C4", 0.45)):
        place(track, rate, 0.78, struck(rate, note(name), 1.3, decay=0.45), gain)
    return finish(track, rate)


def klick(rate, count):
    """A short tick: 1.8 kHz burst, 1.5 ms rise, fast decay, full level."""
    t = np.arange(count) / rate
    env = np.minimum(1.0, t / 0.0015) * np.exp(-t / 0.004)
    tone = np.sin(2 * math.pi * 1800 * t) + 0.3 * np.sin(2 * math.pi * 3600 * t)
    return finish(env * tone, rate, peak_db=-1.0, fade=0.002)


def richtig(rate, count):
    """A found pair: a quick sparkling arpeggio ringing out."""
    track = np.zeros(count)
    steps = ("C6", "E6", "G6", "C7")
    for i, name in enumerate(steps):
        place(track, rate, i * 0.07, struck(rate, note(name), 1.4, decay=0.3 + 0.1 * i))
    for name, gain in (("E6", 0.35), ("G6", 0.35)):
        place(track, rate, 0.32, struck(rate, note(name), 1.1, decay=0.4), gain)
    return finish(track, rate)


def fertig(rate, count):
    """All pairs found: a small brass-like fanfare, ta-ta-ta-taaa."""
    track = np.zeros(count)
    for start, name in ((0.0, "G4"), (0.13, "C5"), (0.26, "E5")):
        place(track, rate, start, held(rate, note(name), 0.12, release=0.03), 0.8)
    for name, gain in (("G5", 0.8), ("E5", 0.45), ("C5", 0.45), ("C4", 0.35)):
        place(track, rate, 0.4, held(rate, note(name), 1.12, release=0.5, vibrato=0.004), gain)
    return finish(track, rate)


def flick(rate, noise_band):
    """One card flicking past: a very short burst of band-limited noise."""
    n = int(rate * 0.035)
    t = np.arange(n) / rate
    return noise_band[:n] * np.minimum(1.0, t / 0.001) * np.exp(-t / 0.008)


def band_noise(rate, count, low, high, seed):
    """White noise with only low..high Hz left in it (fixed seed)."""
    spectrum = np.fft.rfft(np.random.default_rng(seed).standard_normal(count))
    freqs = np.fft.rfftfreq(count, 1.0 / rate)
    spectrum[(freqs < low) | (freqs > high)] = 0.0
    noise = np.fft.irfft(spectrum, count)
    return noise / np.max(np.abs(noise))


def neu(rate, count):
    """New game: cards riffled together, then a rising ding-ding."""
    track = np.zeros(count)
    noise = band_noise(rate, count, 1500, 6000, seed=7)
    start, gap = 0.0, 0.07
    for i in range(18):
        burst = flick(rate, noise[i * 1000 :])
        place(track, rate, start, burst, 1.4 + 0.04 * i)
        start += gap
        gap *= 0.94
    place(track, rate, 0.82, struck(rate, note("G5"), 1.0, decay=0.25), 0.8)
    place(track, rate, 1.02, struck(rate, note("C6"), 0.83, decay=0.3), 0.8)
    return finish(track, rate)


def ende(rate, count):
    """Goodbye: a soft falling G-E-C."""
    track = np.zeros(count)
    for start, name, length in ((0.0, "G5", 0.4), (0.3, "E5", 0.4), (0.6, "C5", 0.68)):
        place(track, rate, start, held(rate, note(name), length, MELLOW, attack=0.006, release=length * 0.8))
    place(track, rate, 0.6, held(rate, note("C4"), 0.68, MELLOW, attack=0.006, release=0.55), 0.4)
    return finish(track, rate)


SOUNDS = {"Beginn": beginn, "Klick": klick, "Richtig": richtig, "Fertig": fertig, "Neu": neu, "Ende": ende}


# --- writing ------------------------------------------------------------------


def pcm(samples, bits):
    if bits == 16:
        return np.round(samples * 32767).astype("<i2").tobytes()
    return (np.round(samples * 127) + 128).astype(np.uint8).tobytes()  # 8-bit is unsigned


def wav_bytes(samples, rate, bits):
    """RIFF WAVE, mono PCM; 8-bit files get the extended fmt and a fact chunk."""
    data = pcm(samples, bits)
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block, block, bits)
    chunks = []
    if bits == 8:
        chunks.append(b"fmt " + struct.pack("<I", 18) + fmt + struct.pack("<H", 0))
        chunks.append(b"fact" + struct.pack("<II", 4, len(samples)))
    else:
        chunks.append(b"fmt " + struct.pack("<I", 16) + fmt)
    chunks.append(b"data" + struct.pack("<I", len(data)) + data)
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    for name, make in SOUNDS.items():
        rate, bits, count, size = FORMATS[name]
        samples = make(rate, count)
        assert len(samples) == count, name
        assert np.max(np.abs(samples)) < 1.0, name
        data = wav_bytes(samples, rate, bits)
        assert len(data) == size, (name, len(data), size)
        with open(asset_path("sounds", f"{name}.wav"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
