#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end with the desktop's real screen reader: Orca (speech through
# speech-dispatcher and espeak-ng) reads the real program in a real X server,
# on a private D-Bus session with the accessibility bus of at-spi2-core; a
# whole game is played by keys as a blind child plays it, learning the cards
# from what Orca says (tests/bildschirmleser.py). What Orca speaks is read
# from its debug log. Everything is private to this run: display, buses, home
# and runtime folders, the speech server; the sound goes to the sound server
# of tests/with-audio.sh.
# Usage: tests/bildschirmleser.sh path/to/zwirbelhaus [folder for Orca's log]
set -u
program=$(readlink -f "$1")
keep=${2:-$(dirname "$program")}
case=orca
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop-lib.sh
. "$here/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS

launcher=/usr/libexec/at-spi-bus-launcher
for need in "$launcher" /usr/bin/orca /usr/bin/speech-dispatcher; do
    [ -x "$need" ] || { fail "no $need (see setup.sh)"; finish; }
done

start_x 1024x768x24
fresh_home
# A home of its own: Orca's and speech-dispatcher's settings start from their defaults.
mkdir -m 700 "$work/home" "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/home/data"
export XDG_CACHE_HOME="$work/home/cache" XDG_STATE_HOME="$work/home/state"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 GTK_A11Y=none
# Orca's own words in English, so that they are told apart from the game's German.
export LANG=C.UTF-8 LANGUAGE=C
export SPEECHD_ADDRESS="unix_socket:$work/run/speechd.sock"
orca_log="$work/orca.log"

# One session bus for the bus launcher, the speech server, the program, Orca
# and the player; it ends with them.
dbus-run-session -- bash -c '
    work=$1 here=$2 program=$3 launcher=$4 orca_log=$5
    "$launcher" --launch-immediately &
    launcher_pid=$!
    speech-dispatcher --run-single --timeout 0 --socket-path "$work/run/speechd.sock" \
        --log-dir "$work" >"$work/speechd.out" 2>&1 &
    speechd_pid=$!
    (cd "$work" && exec "$program") >"$work/app.log" 2>&1 &
    app_pid=$!
    /usr/bin/python3 "$here/orca-privat.py" "$orca_log" >"$work/orca.out" 2>&1 &
    orca_pid=$!
    /usr/bin/python3 "$here/bildschirmleser.py" "$orca_log" "$app_pid"
    rc=$?
    for pid in $app_pid $orca_pid $speechd_pid $launcher_pid; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    exit $rc
' bildschirmleser "$work" "$here" "$program" "$launcher" "$orca_log" 2>"$work/buses.log" |
    tee "$work/reader.log"
rc=${PIPESTATUS[0]}
cp "$orca_log" "$keep/bildschirmleser-orca.log" 2>/dev/null
# Orca's keys went to Orca, the name to the name box.
store="$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg"
if grep -q '^"topname"="   Kim    ' "$store" 2>/dev/null; then
    echo "PASS: the name typed under Orca is stored at place 1"
else
    echo "FAIL: the name typed under Orca is stored at place 1"
fi | tee -a "$work/reader.log"
failures=$(grep -c '^FAIL' "$work/reader.log")
[ "$rc" -eq 0 ] || [ "$failures" -gt 0 ] || fail "player ended with $rc"
if [ "$failures" -gt 0 ] || [ "$rc" -ne 0 ]; then
    echo "--- what Orca spoke"
    grep -a "SPEECH OUTPUT" "$orca_log" | tail -n 80
    echo "--- program, Orca, speech server and buses"
    tail -n 30 "$work/app.log" "$work/orca.out" "$work/speechd.out" "$work/buses.log"
fi
finish
