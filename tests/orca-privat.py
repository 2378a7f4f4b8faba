#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Starts the desktop's real Orca for one test alone.

Orca's launcher refuses to start while any other Orca of the same user runs
anywhere on the machine, and calls itself "orca" so that others refuse in
turn; tests of other people run theirs at the same time, each on its own
display and buses. This runs the launcher's own main() without that check and
under its own process name. Orca's debug log goes to the given file one line
at a time, so that the test reads what is spoken as it is spoken.
Usage: orca-privat.py DEBUGFILE [orca options]
"""

import runpy
import sys

launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
main = launcher["main"]
main.__globals__["otherOrcas"] = lambda: []
main.__globals__["setProcessName"] = lambda name: False

from orca import debug  # noqa: E402  (the launcher puts Orca on the path)

debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")
sys.argv = ["orca"] + sys.argv[2:]
sys.exit(main())
