#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Plays a whole game by keys under Orca and checks what Orca speaks.

Reads Orca's debug log as it is written (one line at a time) and waits for the
lines it needs; keys go to the program through the X server, as a keyboard
sends them. The cards are learnt from what Orca says when each is turned, as
a blind child learns them; so the test needs no knowledge of the deal.
Prints PASS and FAIL lines; exits 1 on any failure.
Usage: bildschirmleser.py ORCA_DEBUG_LOG PROGRAM_PID
"""

import os
import re
import subprocess
import sys
import time

import pruefung
from pruefung import PICTURES, check

# The spoken text in quotes, then the voice Orca used.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\[?\{.*\}\]?)?$")
TURNED = re.compile(r"Karte (\d+): (" + "|".join(PICTURES) + r")\b")
# Generous: Orca, the speech server and the program share two busy cores.
TIMEOUT = 90

log_path = sys.argv[1]
program = int(sys.argv[2])


class Speech:
    """The lines Orca has spoken so far, read from its log as it grows."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self._rest = ""
        self._offset = 0

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self._offset)
                chunk = log.read()
                self._offset = log.tell()
        except FileNotFoundError:
            return
        text = self._rest + chunk
        complete, _, self._rest = text.rpartition("\n")
        for line in complete.split("\n"):
            match = SPOKEN.search(line)
            if match:
                self.lines.append(match.group(1))

    def wait(self, condition, since, seconds=TIMEOUT):
        """The first line spoken from index `since` on that meets condition, or None."""
        end = time.monotonic() + seconds
        while True:
            self.read()
            for line in self.lines[since:]:
                if condition(line):
                    return line
            if time.monotonic() > end or not alive():
                return None
            time.sleep(0.1)

    def mark(self):
        self.read()
        return len(self.lines)


def alive():
    try:
        os.kill(program, 0)
        return True
    except OSError:
        return False


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=False)


speech = Speech(log_path)


def says(text):
    return lambda line: text in line


def turned(slot):
    """Orca's notification of a card turned face up."""
    return lambda line: line.startswith("notification ") and any(
        m.group(1) == str(slot) for m in TURNED.finditer(line))


def press_and_hear(keys, what, condition, seconds=TIMEOUT):
    """Presses keys and waits for Orca to say something that meets condition."""
    since = speech.mark()
    key(*keys)
    heard = speech.wait(condition, since, seconds)
    if heard is None:
        check(what, False, f"(spoken since: {speech.lines[since:][-8:]})")
    return heard


def flat_review(move, wanted, most=12):
    """Reads lines with Orca's flat review, from the focus's line on with the
    key `move`, until every wanted text was heard; what it heard."""
    heard = [press_and_hear(["KP_Up"], "flat review of the current line", lambda line: True)]
    for _ in range(most):
        if not heard[-1] or all(any(w in line for line in heard) for w in wanted):
            break
        since = speech.mark()
        key(move)
        heard.append(speech.wait(lambda line: line != move, since))
    press_and_hear(["KP_Subtract"], "leaving flat review", says("Leaving flat review"))
    return [line for line in heard if line]


def main():
    ready = speech.wait(says("Screen reader on"), 0, 120)
    check("Orca started and speaks", ready is not None)
    if ready is None:
        return
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zwirbelhaus$",
                    "windowfocus", "--sync"], check=False, timeout=TIMEOUT,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check("the window is named Zwirbelhaus",
          speech.wait(says("Zwirbelhaus"), 0) is not None)

    # A look over the board with flat review: Orca now knows the overlay, hidden.
    board = flat_review("KP_Page_Up", ["Pause = Taste"])
    check("flat review reads the board", any("Pause = Taste" in line for line in board),
          str(board))

    heard = press_and_hear(["p"], "p", says("Pause. Weiter mit der Taste w"))
    check("the pause is spoken", heard is not None)
    heard = press_and_hear(["w"], "w", lambda line: re.search(r"\bWeiter\.?$", line))
    check("the resume is spoken", heard is not None)

    # The first Tab shows the ring on card 1: Orca follows the focus.
    heard = press_and_hear(["Tab"], "Tab", says("Karte 1, verdeckt"))
    check("the focused card is spoken, face down", heard is not None, str(heard))

    # Every card once in reading order, learnt from what Orca says after Space.
    picture = {}
    turned_at = {}
    for s in range(1, 29):
        if s > 1:
            heard = press_and_hear(["Tab"], f"Tab to card {s}", says(f"Karte {s}, verdeckt"))
            if heard is None:
                return
        turned_at[s] = speech.mark()
        heard = press_and_hear(["space"], f"Space on card {s}", turned(s))
        if heard is None:
            return
        picture[s] = TURNED.search(heard).group(2)
        if s == 1:
            check("the picture is spoken at once after Space", True, heard)
    check("Space turned all 28 cards, each spoken with its picture", len(picture) == 28)
    check("each picture twice",
          sorted(picture.values()) == sorted(PICTURES * 2), str(sorted(picture.values())))

    # The pairs, found with the arrows from what was heard; the first round's
    # moves that were pairs stay found.
    found = {s for s in range(1, 28, 2) if picture[s] == picture[s + 1]}
    found |= {s + 1 for s in found}
    moves = 14
    here = 28
    last = None
    for a in range(1, 29):
        if a in found:
            continue
        b = next(b for b in range(a + 1, 29) if picture[b] == picture[a])
        found |= {a, b}
        moves += 1
        for target in (a, b):
            right = (((target - 1) % 7) - ((here - 1) % 7)) % 7
            down = (((target - 1) // 7) - ((here - 1) // 7)) % 4
            here = target
            # The ring first, as a child hears where it is before turning.
            if press_and_hear(["Right"] * right + ["Down"] * down, f"arrows to card {target}",
                              says(f"Karte {target}, verdeckt")) is None:
                return
            last = press_and_hear(["space"], f"Space on card {target}", turned(target))
            if last is None:
                return
        check(f"the pair {a} and {b} is spoken", "Paar gefunden" in last, last)

    # The end: the result with moves, seconds and points, and the place, then the prompt.
    # They come with the last pair, in one notification, as they happen in one key press.
    result = re.search(r"Geschafft! (\d+) Züge, (\d+) Sekunden, (\d+) Punkte\. Platz 1", last)
    check("the end is spoken with moves, seconds, points and the place", result is not None,
          str(last))
    if result:
        zuege, sekunden, punkte = (int(g) for g in result.groups())
        check("the moves and points spoken are the game's",
              zuege == moves and punkte == max(0, 10000 - 1400 - 10 * sekunden),
              f"({zuege} moves of {moves}, {punkte} points for {sekunden} s)")
    check("then the name prompt", last is not None and last.endswith("Bitte Name eingeben:"),
          str(last))
    # The result shown over the cards is seen by flat review.
    wanted = ["Gesamtpunkte:", "Punkte-Liste der Besten:", "Anzahl Spielzüge:", "Spielzeit:"]
    result_lines = flat_review("KP_Home", wanted)
    for text in wanted:
        check(f"flat review reads \"{text}\" on the result", any(text in line for line in
                                                                 result_lines), str(result_lines))

    # Orca moves to the focused name box without a word (a Qt line edit tells
    # of its caret before its focus); its "where am I" key names it.
    heard = press_and_hear(["KP_Enter"], "where am I",
                           lambda line: "Bitte Name eingeben:" in line and "Geschafft" not in line)
    check("the name box is named by its prompt", heard is not None, str(heard))

    subprocess.run(["xdotool", "type", "--delay", "80", "Kim"], check=False)
    key("Return")
    heard = press_and_hear(["Tab"], "Tab to Neu", says("Neu"))
    heard = press_and_hear(["space"], "Space on Neu", says("Neues Spiel"))
    check("a new deal is spoken", heard is not None)
    # Each event once: the pause, the resume, every card turned, the new deal.
    speech.read()
    notifications = [line for line in speech.lines if line.startswith("notification ")]
    expected = 2 + 28 + 2 * (moves - 14) + 1
    check("each event is spoken once", len(notifications) == expected,
          f"({len(notifications)} notifications for {expected} events)")

    # Never a face-down picture: no picture in what is said of a covered card,
    # and no card's picture before the Space that turned it.
    speech.read()
    leaks = [line for line in speech.lines
             if "verdeckt" in line and any(p in line for p in PICTURES)]
    for s, since in turned_at.items():
        early = [line for line in speech.lines[:since]
                 if any(m.group(1) == str(s) for m in TURNED.finditer(line))]
        leaks += early
    check("no face-down picture is ever spoken", not leaks, str(leaks[:5]))

    # Ende by keys ends the program.
    key("Tab", "space")
    end = time.monotonic() + TIMEOUT
    while alive() and time.monotonic() < end:
        time.sleep(0.1)
    check("Ende by keys ends the program", not alive())


if __name__ == "__main__":
    main()
    sys.exit(1 if pruefung.failures else 0)
