#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Speaks every word and phrase of the game's reading voice into a WAVE clip.

One clip per phrase, named by its text ("Paar gefunden.wav", "23.wav"), so a
recorded voice can replace any of them file by file. The game splits each
sentence into the longest phrases it has a clip for and composes numbers from
the clips 0..99, "ein", "hundert" and "tausend".

espeak-ng's German voice, a little slower than its default for small
children; silence before and after each word is trimmed, so that the first
sound follows a key at once and composed words do not drift apart.
"""

import subprocess
import struct

import numpy as np

from assetlib import asset_path

RATE = 16000  # plenty for speech; espeak-ng speaks at 22050 Hz
SPEED = 140  # words per minute; espeak-ng's default is 175
THRESHOLD = 300  # of 32767: what counts as sound when trimming
MARGIN = int(0.01 * RATE)  # kept around the sound so no attack is cut

PHRASES = [
    # sentences of the game, split where it pauses
    "Karte", "Paar gefunden", "Pause", "Weiter mit der Taste w", "Weiter",
    "Neues Spiel", "Geschafft", "Züge", "Sekunden", "Punkte", "Platz",
    "Nicht in der Bestenliste", "Bitte Name eingeben", "Reihe", "Knöpfe",
    "Neu", "Ende", "OK",
    "Schau dir alle Karten an", "Alle Karten umgedreht", "Jetzt geht es los",
    # a game of turns; a name without a clip is said as "Spieler 2"
    "Jetzt ist", "dran", "hat gewonnen", "Unentschieden", "Spieler", "Zwirbel",
    "Paar", "Paare",
    # the fourteen pictures
    "Sonne", "Blume", "Haus", "Baum", "Fisch", "Auto", "Apfel", "Stern", "Herz",
    "Boot", "Luftballon", "Marienkäfer", "Regenbogen", "Drachen",
    # the shapes of "Formen und Farben" (tools/make_sets.py), and "Bild" for a
    # picture of the user's own that brings no clip of its name
    "roter Kreis", "gelbes Quadrat", "blaues Dreieck", "grüner Stern", "rosa Herz",
    "orange Raute", "lila Sechseck", "gelber Mond", "weißes Kreuz", "türkiser Ring",
    "roter Pfeil", "blauer Halbkreis", "grünes Achteck", "weiße Wolke", "Bild",
    # what numbers are made of
    "ein", "hundert", "tausend",
] + [str(n) for n in range(100)]

# Where espeak-ng reads a text differently from how it should sound.
SPOKEN = {
    "OK": "okay",
    "Weiter mit der Taste w": "Weiter mit der Taste weh",
    "ein": "ein",
}


def speak(text):
    wav = subprocess.run(
        ["espeak-ng", "-v", "de", "-s", str(SPEED), "--stdout", SPOKEN.get(text, text)],
        check=True,
        capture_output=True,
    ).stdout
    # espeak-ng streams a header with unknown sizes, which sox reads as far as the data goes;
    # no dither, so that every run gives the same bytes.
    raw = subprocess.run(
        ["sox", "-V1", "-R", "-D", "--ignore-length", "-t", "wav", "-", "-t", "raw", "-e", "signed",
         "-b", "16", "-L", "-r", str(RATE), "-"],
        input=wav,
        check=True,
        capture_output=True,
    ).stdout
    samples = np.frombuffer(raw, dtype="<i2")
    loud = np.nonzero(np.abs(samples.astype(np.int32)) > THRESHOLD)[0]
    assert loud.size, f"espeak-ng said nothing for {text!r}"
    start = max(0, loud[0] - MARGIN)
    end = min(samples.size, loud[-1] + MARGIN)
    return samples[start:end]


def write_wave(path, samples):
    data = samples.astype("<i2").tobytes()
    header = struct.pack(
        "<4sI4s4sIHHIIHH4sI",
        b"RIFF", 36 + len(data), b"WAVE",
        b"fmt ", 16, 1, 1, RATE, RATE * 2, 2, 16,
        b"data", len(data),
    )
    with open(path, "wb") as f:
        f.write(header + data)


def main():
    total = 0
    for text in PHRASES:
        samples = speak(text)
        write_wave(asset_path("stimme", text + ".wav"), samples)
        total += samples.size
    print(f"{len(PHRASES)} clips, {total / RATE:.1f} s, {total * 2 // 1024} KiB")


if __name__ == "__main__":
    main()
