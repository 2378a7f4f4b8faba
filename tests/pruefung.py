# SPDX-License-Identifier: GPL-2.0-or-later
"""What the tests that drive the running program from outside share: the
pictures' names as the program says them, and the PASS and FAIL lines."""

import sys

PICTURES = ["Sonne", "Blume", "Haus", "Baum", "Fisch", "Auto", "Apfel", "Stern",
            "Herz", "Boot", "Luftballon", "Marienkäfer", "Regenbogen", "Drachen"]

failures = 0


def check(what, ok, detail=""):
    global failures
    if ok:
        print(f"PASS: {what}")
    else:
        failures += 1
        print(f"FAIL: {what} {detail}".rstrip())
    sys.stdout.flush()
