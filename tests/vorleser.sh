#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end for a screen reader: the real program in a real X server on a
# private D-Bus session with the accessibility bus of at-spi2-core, read and
# played through AT-SPI as Orca reads it (tests/vorleser.py, with Debian's
# python3 and its pyatspi).
# Usage: tests/vorleser.sh path/to/zwirbelhaus [reader script [program options]]
# (the script beside this one, tests/vorleser.py unless given)
set -u
program=$(readlink -f "$1")
case=screenreader
here=$(cd "$(dirname "$0")" && pwd)
script="$here/${2:-vorleser.py}"
options=("${@:3}")
# With sound, so that "Neu" has its cue's wait, which a press must not hold the reader for.
[ -n "${PULSE_SERVER:-}" ] || exec "$here/with-audio.sh" "$here/vorleser.sh" "$@"
# shellcheck source=tests/desktop-lib.sh
. "$here/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { fail "no $launcher (package at-spi2-core)"; finish; }

start_x 1024x768x24
fresh_home
# A runtime folder of its own for the buses' sockets and the cue files of this run.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 GTK_A11Y=none
# One session bus for the bus launcher, the program and the reader; it ends with them.
dbus-run-session -- bash -c '
    "$1" --launch-immediately &
    launcher=$!
    (cd "$2" && exec "$3" "${@:5}") >"$2/app.log" 2>&1 &
    app=$!
    /usr/bin/python3 "$4"
    rc=$?
    # Its last step pressed "Ende": the program ends by itself.
    for _ in $(seq 80); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
    if kill -0 $app 2>/dev/null; then
        echo "FAIL: Ende pressed through AT-SPI did not end the program"
        kill $app
    else
        echo "PASS: Ende pressed through AT-SPI ended the program"
    fi
    kill $launcher 2>/dev/null
    wait $app $launcher 2>/dev/null
    exit $rc
' vorleser "$launcher" "$work" "$program" "$script" "${options[@]}" 2>"$work/buses.log" | tee "$work/reader.log"
rc=${PIPESTATUS[0]}
failures=$(grep -c '^FAIL' "$work/reader.log")
[ "$rc" -eq 0 ] || [ "$failures" -gt 0 ] || fail "reader ended with $rc"
# The buses' chatter and the program's output only when something failed.
[ "$failures" -eq 0 ] || cat "$work/buses.log" "$work/app.log"
finish
