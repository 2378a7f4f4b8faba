#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Plays one whole game of the window on $DISPLAY as a player with a perfect
memory would: clicks covered cards with xdotool, looks at the screen to see
which picture each shows, and clicks a pair as soon as both of its cards have
been seen. Knows nothing of the program but where the cards lie on a screen
with the board at LEFT,TOP, as the game's own geometry gives them (the output
of tests/brettmass for the board's size, in the file GEOMETRY): it ends when
all pairs are found, or fails when a card does not turn within the time given.

Usage: spielen.py LEFT TOP GEOMETRY  (prints one line per move and "moves N" at the end)
"""
import hashlib
import subprocess
import sys
import time

INNER = 80  # the middle of a card, clear of any frame drawn around it


def screen():
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                         check=True, capture_output=True).stdout
    # P6 <width> <height> 255 <pixels>
    fields = ppm.split(maxsplit=4)
    width = int(fields[1])
    return width, fields[4]


def geometry(path):
    """The cards' places from brettmass: [(left, top, side)] in slot order."""
    with open(path, encoding="ascii") as lines:
        next(lines)  # rows and columns
        return [tuple(int(v) for v in line.split()) for line in lines if line.strip()]


class Board:
    def __init__(self, left, top, cards):
        self.left, self.top = left, top
        self.cards = cards
        self.slots = range(1, len(cards) + 1)
        self.last_clicked = None

    def centre(self, slot):
        x, y, side = self.cards[slot - 1]
        return self.left + x + side // 2, self.top + y + side // 2

    def look(self, slot, shot=None):
        width, pixels = shot or screen()
        x, y = self.centre(slot)
        x0, y0 = x - INNER // 2, y - INNER // 2
        digest = hashlib.sha1()
        for row in range(y0, y0 + INNER):
            start = (row * width + x0) * 3
            digest.update(pixels[start:start + INNER * 3])
        return digest.hexdigest()

    def click(self, slot):
        # A second click on the same card at once would be a double click.
        if slot == self.last_clicked:
            time.sleep(1.0)
        x, y = self.centre(slot)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)
        self.last_clicked = slot

    def wait_until(self, slot, condition, seconds=60):
        deadline = time.monotonic() + seconds
        while True:
            seen = self.look(slot)
            if condition(seen):
                return seen
            if time.monotonic() > deadline:
                raise SystemExit(f"card {slot} did not turn within {seconds} s")
            time.sleep(0.1)


def main():
    left, top = int(sys.argv[1]), int(sys.argv[2])
    board = Board(left, top, geometry(sys.argv[3]))
    count = len(board.slots)
    shot = screen()
    back = board.look(1, shot)
    covered = [s for s in board.slots if board.look(s, shot) == back]
    if len(covered) != count:
        raise SystemExit(f"only {len(covered)} of {count} cards show the back at the start")

    faces = {}  # slot -> picture seen there
    found = set()
    moves = 0

    def turn(slot):
        board.click(slot)
        faces[slot] = board.wait_until(slot, lambda seen: seen != back)
        return faces[slot]

    def known_pair():
        open_faces = {s: f for s, f in faces.items() if s not in found}
        for a, fa in open_faces.items():
            for b, fb in open_faces.items():
                if a < b and fa == fb:
                    return a, b
        return None

    def unknown(besides=None):
        return next(s for s in board.slots if s not in faces and s != besides)

    while len(found) < count:
        pair = known_pair()
        if pair:
            first, second = pair
            if first == board.last_clicked:
                first, second = second, first
            turn(first)
        else:
            first = unknown()
            picture = turn(first)
            second = next((s for s, f in faces.items()
                           if f == picture and s != first and s not in found), None)
            if second is None:
                second = unknown(besides=first)
        turn(second)
        moves += 1
        # The last two cards are a pair, whatever covers them by the time they are looked at:
        # the result is shown over the board as soon as the game ends.
        matched = faces[first] == faces[second] or set(board.slots) - found == {first, second}
        if matched:
            found.update((first, second))
            # The first pair's cue is heard to its end; later ones are cut by the next click,
            # as a quick child's are.
            if len(found) == 2:
                time.sleep(2.5)
        print(f"move {moves}: {first} {second} {'pair' if matched else 'no pair'}", flush=True)
    print(f"moves {moves}", flush=True)


if __name__ == "__main__":
    main()
