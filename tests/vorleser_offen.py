#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Reads and plays the open board (started with --offen) through AT-SPI, as a
screen reader does: every card tells its picture from the start, a press
picks a card and says so, its twin finds the pair, and both read as found.
Prints PASS and FAIL lines; exits 1 on any failure.
"""

import sys

import pyatspi

import pruefung
from pruefung import PICTURES, check
from vorleser import cards, everything, find_app, press, role, spin, wait_for


def picture_of(node):
    return node.name.split(": ", 1)[1].split(",")[0] if ": " in node.name else ""


def main():
    app = wait_for(find_app)
    check("the program is on the accessibility bus", app is not None)
    if app is None:
        return
    deck = wait_for(lambda: (lambda d: d if len(d) == 28 else None)(cards(app))) or cards(app)
    check("28 cards as push buttons", len(deck) == 28, f"({len(deck)})")
    if len(deck) != 28:
        return
    pictures = {n: picture_of(deck[n]) for n in deck}
    check("every card tells its picture from the start",
          all(pictures[n] in PICTURES and deck[n].name == f"Karte {n}: {pictures[n]}"
              for n in deck), str({n: deck[n].name for n in deck}))

    told = []

    def listen(event):
        if event.detail1 and role(event.source) == "notification":
            told.append(event.source.name)

    pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing")
    first = pictures[1]
    press(deck[1])
    spin(lambda: f"Karte 1: {first}" in told)
    check("a press picks card 1 and tells it", f"Karte 1: {first}" in told, str(told))
    check("the picked card reads as picked",
          wait_for(lambda: deck[1].name == f"Karte 1: {first}, ausgewählt", 5) is not None,
          deck[1].name)

    twin = next(n for n in range(2, 29) if pictures[n] == first)
    press(deck[twin])
    found = f"Karte {twin}: {first}. Paar gefunden"
    spin(lambda: found in told)
    check("its twin finds the pair and says so", found in told, str(told))
    check("both cards read as found",
          wait_for(lambda: all(deck[n].name.endswith(", gefunden") for n in (1, twin)), 5)
          is not None, f"{deck[1].name} / {deck[twin].name}")
    pyatspi.Registry.deregisterEventListener(listen, "object:state-changed:showing")

    # The End button through its action ends the game (the shell checks that it ends).
    ende = [node for node in everything(app) if role(node) == "push button" and node.name == "Ende"]
    if ende:
        press(ende[0])


if __name__ == "__main__":
    main()
    sys.exit(1 if pruefung.failures else 0)
