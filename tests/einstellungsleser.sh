#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The grown-ups' page for a screen reader: the real program in a real X server,
# started with --einstellungen on a private D-Bus session with the
# accessibility bus of at-spi2-core, read and worked through AT-SPI
# (tests/einstellungsleser.py); the choice made there is then in the store.
# Usage: tests/einstellungsleser.sh path/to/zwirbelhaus
set -u
program=$(readlink -f "$1")
case=settings-reader
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop-lib.sh
. "$here/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { fail "no $launcher (package at-spi2-core)"; finish; }

start_x 1024x768x24
fresh_home
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 GTK_A11Y=none
dbus-run-session -- bash -c '
    "$1" --launch-immediately &
    launcher=$!
    (cd "$2" && exec "$3" --einstellungen) >"$2/app.log" 2>&1 &
    app=$!
    /usr/bin/python3 "$4"
    rc=$?
    kill $app $launcher 2>/dev/null
    wait $app $launcher 2>/dev/null
    exit $rc
' einstellungsleser "$launcher" "$work" "$program" "$here/einstellungsleser.py" 2>"$work/buses.log" |
    tee "$work/reader.log"
rc=${PIPESTATUS[0]}
failures=$(grep -c '^FAIL' "$work/reader.log")
[ "$rc" -eq 0 ] || [ "$failures" -gt 0 ] || fail "reader ended with $rc"
tr -d '\r' <"$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg" | grep -qx '"vorlesen"="1"' &&
    pass "the choice made through the reader is stored" || fail "store: $(cat "$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg")"
[ "$failures" -eq 0 ] || cat "$work/buses.log" "$work/app.log"
finish
