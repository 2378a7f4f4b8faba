#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Runs a command and writes how it ended, which a shell's $? cannot tell apart.

Usage: wartestatus.py FILE COMMAND...
FILE.pid gets the command's process id as soon as it runs; FILE gets
"signal N" when the command died of signal N, or "exit N". Exits 0.
"""

import os
import sys

status_file = sys.argv[1]
child = os.fork()
if child == 0:
    os.execvp(sys.argv[2], sys.argv[2:])
with open(status_file + ".pid", "w") as out:
    out.write(f"{child}\n")
_, status = os.waitpid(child, 0)
with open(status_file, "w") as out:
    if os.WIFSIGNALED(status):
        out.write(f"signal {os.WTERMSIG(status)}\n")
    else:
        out.write(f"exit {os.WEXITSTATUS(status)}\n")
