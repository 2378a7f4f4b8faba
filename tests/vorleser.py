#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Reads and plays the running game through AT-SPI, as a screen reader does.

Finds the program on the accessibility bus, checks its 28 cards, buttons,
labels and link, turns cards through their press action and listens for the
notifications a screen reader speaks; a press answers at once, also on "Neu",
which waits for its cue afterwards. Prints PASS and FAIL lines; exits 1 on
any failure.
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import pruefung
from pruefung import PICTURES, check


def wait_for(condition, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            result = condition()
        except Exception:  # the tree may change under us while the program starts
            result = None
        if result:
            return result
        time.sleep(0.1)
    return None


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name in ("Memory", "Zwirbelhaus"):
                return app
    return None


def everything(node):
    """Every accessible below node, depth first."""
    found = []
    stack = [node]
    while stack:
        current = stack.pop()
        found.append(current)
        for i in range(current.childCount - 1, -1, -1):
            child = current.getChildAtIndex(i)
            if child is not None:
                stack.append(child)
    return found


def spin(done, seconds=10):
    """Runs the main loop, which delivers the events, until done() or the time is up."""
    loop = GLib.MainLoop()
    GLib.timeout_add(100, lambda: loop.quit() if done() else True)
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def role(node):
    return node.getRoleName()


def all_texts(node):
    texts = [node.name or "", node.description or ""]
    try:
        action = node.queryAction()
        for i in range(action.nActions):
            texts += [action.getName(i), action.getDescription(i)]
    except NotImplementedError:
        pass
    try:
        texts.append(node.queryValue().currentValue.__str__())
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        texts.append(text.getText(0, -1))
    except NotImplementedError:
        pass
    return " | ".join(texts)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = names.index("Press") if "Press" in names else 0
    action.doAction(index)


def cards(app):
    found = {}
    for node in everything(app):
        if role(node) == "push button" and (node.name or "").startswith("Karte "):
            number = int(node.name.split()[1].rstrip(",:"))
            found[number] = node
    return found


def covered_cards_say_nothing(deck):
    leaks = []
    for number, node in deck.items():
        if node.name == f"Karte {number}, verdeckt":
            texts = all_texts(node)
            leaks += [f"{number}: {texts}" for p in PICTURES if p in texts]
    return leaks


def main():
    app = wait_for(find_app)
    check("the program is on the accessibility bus", app is not None)
    if app is None:
        return
    windows = [window.name for window in app if window is not None]
    check("the window is named as the window list names it", windows == ["Zwirbelhaus"],
          str(windows))
    deck = wait_for(lambda: (lambda d: d if len(d) == 28 else None)(cards(app)))
    deck = deck or cards(app)
    check("28 cards as push buttons", len(deck) == 28, f"({len(deck)})")
    names = {n: deck[n].name for n in deck}
    check("every card named by its place and covered",
          all(names.get(n) == f"Karte {n}, verdeckt" for n in range(1, 29)), str(names))
    leaks = covered_cards_say_nothing(deck)
    check("no covered card tells its picture", not leaks, str(leaks))

    nodes = everything(app)
    buttons = {node.name for node in nodes if role(node) == "push button"}
    check("the buttons Neu, Ende and OK", {"Neu", "Ende", "OK"} <= buttons, str(buttons))
    texts = {node.name for node in nodes if role(node) in ("label", "static")}
    for caption in ("Anzahl Spielzüge:", "Spielzeit:", "Pause = Taste \" p \""):
        check(f"the text \"{caption}\"", caption in texts)
    links = [node for node in nodes if role(node) == "link"]
    check("the link with its address",
          len(links) == 1 and "rezuvadavazez.de" in (links[0].name or "")
          and "https://www.rezuvadavazez.de/" in all_texts(links[0]),
          str([all_texts(link) for link in links]))
    # The link's shadow beneath it is drawn, not read: the domain is heard once.
    showing = [node.name for node in nodes if "rezuvadavazez.de" in (node.name or "")
               and node.getState().contains(pyatspi.STATE_SHOWING)]
    check("the domain read once, not again from the shadow", len(showing) == 1, str(showing))

    # The keys' ring is the keyboard focus, which a screen reader follows.
    focused = []

    def on_focus(event):
        if event.detail1:
            focused.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    subprocess.run(["xdotool", "search", "--name", "^Zwirbelhaus$", "windowfocus", "--sync"],
                   check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["xdotool", "key", "Tab", "Right"], check=False)
    spin(lambda: "Karte 2, verdeckt" in focused)
    check("Tab and an arrow move the focus to card 2",
          wait_for(lambda: deck[2].getState().contains(pyatspi.STATE_FOCUSED), 5) is not None)
    check("the focus is announced", "Karte 2, verdeckt" in focused, str(focused))
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")

    # Turn card 1 through its action and hear it told. A reader speaks what a
    # notification that starts showing says; the card's own name change is
    # no use to it (Qt sends it with an object in place of the new name).
    told = []

    def listen(event):
        if event.detail1 and role(event.source) == "notification":
            told.append(event.source.name)

    pyatspi.Registry.registerEventListener(listen, "object:state-changed:showing")
    press(deck[1])
    spin(lambda: any(t.startswith("Karte 1:") for t in told))
    first = deck[1].name
    picture = first.split(": ", 1)[1] if ": " in first else ""
    check("Press turns card 1 face up and names its picture", picture in PICTURES, first)
    check("a notification tells the card and its picture", f"Karte 1: {picture}" in told,
          str(told))

    # A second card: a pair or not, each tells what it shows.
    press(deck[2])
    spin(lambda: any(t.startswith("Karte 2:") for t in told))
    second = deck[2].name
    check("Press turns card 2", ":" in second, second)
    check("a notification tells card 2 with its picture",
          any(t.startswith(second.split(",")[0]) for t in told), str(told))
    leaks = covered_cards_say_nothing(deck)
    check("still no covered card tells its picture", not leaks, str(leaks))
    leaks = [t for t in told for n in range(3, 29) if t.startswith(f"Karte {n}:")]
    check("no notification tells a covered card", not leaks, str(leaks))
    pyatspi.Registry.deregisterEventListener(listen, "object:state-changed:showing")

    # A press answers the reader at once: "Neu" waits for its cue only after the answer,
    # and the new deal still follows. With sound on, so that there is a wait to keep.
    sound = [node for node in nodes if node.name == "Ton aus = Taste \" t \""
             and node.getState().contains(pyatspi.STATE_SHOWING)]
    check("sound is on (a sound server runs), so Neu waits for its cue", len(sound) == 1)
    neu = [node for node in nodes if role(node) == "push button" and node.name == "Neu"]
    if neu:
        start = time.monotonic()
        press(neu[0])
        took = time.monotonic() - start
        check("Press on Neu returns within 100 ms", took < 0.1, f"({took * 1000:.0f} ms)")
        dealt = wait_for(lambda: all(deck[n].name == f"Karte {n}, verdeckt" for n in (1, 2)))
        check("the new deal follows the press on Neu", dealt is not None,
              f"{deck[1].name} / {deck[2].name}")

    # The End button through its action ends the game (the shell checks that it ends).
    ende = [node for node in nodes if role(node) == "push button" and node.name == "Ende"]
    if ende:
        press(ende[0])


if __name__ == "__main__":
    main()
    sys.exit(1 if pruefung.failures else 0)
