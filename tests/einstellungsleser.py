#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The grown-ups' page through AT-SPI, as a blind carer's screen reader reads
and works it: every control by its row's label, with its role and value,
the focus on the first row; "Vorlesen" switched on and "Fertig" pressed
through their actions. Prints PASS and FAIL lines; exits 1 on any failure.
"""

import subprocess
import sys
import time

import pyatspi

import pruefung
from pruefung import check

ROWS = {
    "Paare": ("spin button", "14 (28 Karten)"),
    "Karten liegen": ("spin button", "verdeckt"),
    "Ohne Uhr und Punkte": ("check box", None),
    "Vorlesen": ("check box", None),
    "Mit einer Taste spielen": ("check box", None),
    "Schrittzeit": ("spin button", "2 s"),
    "Töne": ("check box", None),
    "Großes Brett (ab dem nächsten Start)": ("check box", None),
}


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
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and any(w is not None and w.name in ("Memory", "Zwirbelhaus")
                                   for w in app):
            return app
    return None


def showing(node):
    found, stack = [], [node]
    while stack:
        current = stack.pop()
        if current.getState().contains(pyatspi.STATE_SHOWING):
            found.append(current)
        stack += [current.getChildAtIndex(i) for i in range(current.childCount)
                  if current.getChildAtIndex(i) is not None]
    return found


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def act(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index(wanted) if wanted in names else 0)


def main():
    app = wait_for(find_app)
    check("the program is on the accessibility bus", app is not None)
    if app is None:
        return 1

    def controls():
        # Each row's label reads the same words; the control is what a reader works.
        found = {n.name: n for n in showing(app)
                 if (n.name in ROWS or n.name == "Fertig") and n.getRoleName() != "label"}
        return found if len(found) == len(ROWS) + 1 else None

    found = wait_for(controls)
    check("every row's control is named by its label", found is not None,
          str(sorted(n.name for n in showing(app) if n.name)))
    if found is None:
        return 1
    for name, (want_role, want_value) in ROWS.items():
        node = found[name]
        ok = node.getRoleName() == want_role and node.getState().contains(pyatspi.STATE_FOCUSABLE)
        check(f"{name}: a focusable {want_role}", ok, node.getRoleName())
        if want_value is not None:
            value = wait_for(lambda: text_of(node) or text_of(node.getChildAtIndex(0)), 5)
            check(f"{name} reads {want_value!r}", value == want_value, repr(value))
    check("Fertig is a push button", found["Fertig"].getRoleName() == "push button")
    # As a window manager gives a new window the focus; Xvfb has none.
    subprocess.run(["xdotool", "search", "--name", "^Zwirbelhaus$", "windowfocus", "--sync"],
                   check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check("the focus stands on the first row",
          wait_for(lambda: found["Paare"].getState().contains(pyatspi.STATE_FOCUSED), 5)
          is not None)
    # Tab moves it to the next row, which the reader is told of.
    subprocess.run(["xdotool", "key", "Tab"], check=False)
    check("Tab moves it to the next row",
          wait_for(lambda: found["Karten liegen"].getState().contains(pyatspi.STATE_FOCUSED), 5)
          is not None)
    vorlesen = found["Vorlesen"]
    act(vorlesen, "Toggle")
    check("Vorlesen switched on through its action",
          wait_for(lambda: vorlesen.getState().contains(pyatspi.STATE_CHECKED), 5) is not None)
    act(found["Fertig"], "Press")
    check("Fertig closes the page",
          wait_for(lambda: not found["Fertig"].getState().contains(pyatspi.STATE_SHOWING), 5)
          is not None)
    return 1 if pruefung.failures else 0


sys.exit(main())
