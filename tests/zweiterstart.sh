#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end: two real starts of the game on one display, as a double click on the menu entry
# gives. The second brings the first to the front and ends with 0; the first plays on alone.
# A start on another display is another session and runs beside them. Once with a private
# runtime folder, where the lock and its socket live, and once without one, where they live in
# the configuration folder.
# Usage: tests/zweiterstart.sh path/to/zwirbelhaus
set -u
# shellcheck source=tests/xserver-lib.sh
. "$(dirname "$0")/xserver-lib.sh"
program=$(readlink -f "$1")
work=$(mktemp -d)
failures=0
xvfb_pid=""
wm_pid=""
first_pid=""
other_pid=""
other_xvfb=""

cleanup() {
    for pid in $first_pid $other_pid $wm_pid $xvfb_pid $other_xvfb; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

game_windows() { xdotool search --onlyvisible --name '^Zwirbelhaus$' 2>/dev/null; }
shown() { [ -n "$(game_windows)" ]; }
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
normal_state() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
ended() { ! kill -0 "$1" 2>/dev/null; }

start_xvfb "$work/xvfb.log" -screen 0 1024x768x24 || exit 1
# A window manager, which keeps a window iconic until asked and says which one is active.
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
wait_for 60 wm_running || { echo "FAIL: openbox did not come up"; exit 1; }

round() { # name of the round, "runtime" or "none" for the runtime folder
    local round=$1
    rm -rf "${work:?}/home"
    mkdir -p "$work/home/config" "$work/home/tmp"
    mkdir -m 700 "$work/home/run"
    local env=(env -u XDG_RUNTIME_DIR HOME="$work/home" XDG_CONFIG_HOME="$work/home/config"
        TMPDIR="$work/home/tmp")
    [ "$2" = runtime ] && env+=(XDG_RUNTIME_DIR="$work/home/run")

    (cd "$work/home" && exec "${env[@]}" "$program") >"$work/first.log" 2>&1 &
    first_pid=$!
    if ! wait_for 60 shown; then
        fail "$round: the first start shows no window"
        cat "$work/first.log"
        return
    fi
    local window
    window=$(game_windows | head -n1)
    # The player has put it away; the second start must bring it back.
    xdotool windowminimize "$window"
    wait_for 30 iconic "$window" || fail "$round: the window would not be minimised"

    (cd "$work/home" && exec "${env[@]}" "$program") >"$work/second.log" 2>&1 &
    local second=$!
    if wait_for 60 ended "$second"; then
        wait "$second"
        local status=$?
        [ "$status" -eq 0 ] && pass "$round: the second start ended with 0" ||
            { fail "$round: the second start ended with $status"; cat "$work/second.log"; }
    else
        fail "$round: the second start still runs"
        kill "$second"
        wait "$second" 2>/dev/null
    fi
    if wait_for 30 normal_state "$window" && wait_for 30 active_is "$window"; then
        pass "$round: the first window came to the front, active"
    else
        fail "$round: the first window stayed away ($(xprop -id "$window" WM_STATE | tail -n1), active $(xdotool getactivewindow 2>&1))"
        cat "$work/first.log"
    fi
    kill -0 "$first_pid" 2>/dev/null && [ "$(game_windows | wc -l)" -eq 1 ] &&
        pass "$round: the first plays on, alone" || fail "$round: $(game_windows | wc -l) windows"

    # Another program's window over it, with the keyboard: a third start brings the game back.
    xmessage -geometry 1024x768+0+0 "davor" >/dev/null 2>&1 &
    local other=$!
    other_active() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = xmessage ]; }
    if wait_for 30 other_active; then
        (cd "$work/home" && exec timeout 60 "${env[@]}" "$program") >"$work/third.log" 2>&1
        local status=$?
        [ "$status" -eq 0 ] && wait_for 30 active_is "$window" &&
            pass "$round: a third start brought the game in front of another window" ||
            fail "$round: third start: status $status, active $(xdotool getactivewindow getwindowname 2>&1)"
    else
        fail "$round: the other window never became active"
    fi
    kill "$other"
    wait "$other" 2>/dev/null

    kill -TERM "$first_pid"
    wait_for 60 ended "$first_pid" || fail "$round: the first would not end"
    wait "$first_pid" 2>/dev/null
    first_pid=""
    local left
    left=$(find "$work/home/run" "$work/home/config" -maxdepth 1 -name '*.socket' 2>/dev/null)
    [ -z "$left" ] && pass "$round: its socket went with it" || fail "$round: left $left"
}

round "runtime folder" runtime
round "no runtime folder" none

# Another display is another session: a copy there runs beside the first.
rm -rf "${work:?}/home"
mkdir -p "$work/home/config" "$work/home/tmp"
mkdir -m 700 "$work/home/run"
env_all=(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" TMPDIR="$work/home/tmp"
    XDG_RUNTIME_DIR="$work/home/run")
(cd "$work/home" && exec "${env_all[@]}" "$program") >"$work/first.log" 2>&1 &
first_pid=$!
main_display=$DISPLAY
main_xvfb=$xvfb_pid
if wait_for 60 shown && start_xvfb "$work/xvfb2.log" -screen 0 1024x768x24; then
    other_xvfb=$xvfb_pid
    xvfb_pid=$main_xvfb
    (cd "$work/home" && exec "${env_all[@]}" "$program") >"$work/other.log" 2>&1 &
    other_pid=$!
    if wait_for 60 shown; then
        pass "another display: a copy of its own runs there"
    else
        fail "another display: no window there"
        cat "$work/other.log"
    fi
    export DISPLAY=$main_display
else
    fail "another display: no first window, or no second X server"
fi

echo "zweiterstart: $failures failed checks"
exit $((failures > 0))
