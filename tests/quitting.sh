#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end: the real program ended from outside, as a logout, a closed
# terminal, Ctrl+C or a dying X server end it. Without a private runtime
# folder its cues live in a folder made for the run in the shared temporary
# folder; every way out removes it, and the program says why it ended: a
# signal ends it by that signal, after its orderly clean-up, as a shell loop
# around it must see (tests/wartestatus.py tells death by a signal from an
# exit status, which a shell's $? cannot).
# Usage: tests/quitting.sh path/to/zwirbelhaus
set -u
# Job control: background jobs get Ctrl+C's signal as a terminal's would.
set -m
# shellcheck source=tests/xserver-lib.sh
. "$(dirname "$0")/xserver-lib.sh"
program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
failures=0
xvfb_pid=""
app_pid=""
launcher_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null && wait "$launcher_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

visible_window() {
    local id
    id=$(xdotool search --onlyvisible --name '^Zwirbelhaus$' 2>/dev/null | head -n1)
    [ -n "$id" ]
}
cue_folder() { # the folder of this run, once the welcome cue is in it
    folder=$(find "$work/tmp" -maxdepth 1 -name 'zwirbelhaus-??????' -type d)
    [ -n "$folder" ] && [ -f "$folder/memorybeginn" ]
}
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
started() { [ -s "$work/status.pid" ]; }

# Starts the program as a user without a runtime folder, through the launcher
# that records how it ends; app_pid is the program itself.
launch() { # more environment for the program
    rm -rf "$work/tmp" "$work/config" "$work/status" "$work/status.pid"
    mkdir -p "$work/tmp" "$work/config"
    (cd "$work" && exec python3 "$here/wartestatus.py" "$work/status" env -u XDG_RUNTIME_DIR \
        XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" "$@" "$program") >"$work/app.log" 2>&1 &
    launcher_pid=$!
    folder=""
    wait_for 30 started || return 1
    app_pid=$(cat "$work/status.pid")
}

# Starts the game and waits for its window.
start_game() { # more environment for the program
    launch "$@" && wait_for 60 visible_window && wait_for 30 cue_folder
}

# Waits for the program's end; checks how it ended and that the folder is gone.
expect_gone() { # "signal N" or "exit N", what ended it
    if ! wait_for 60 ended; then
        fail "$2: still running"
        return
    fi
    wait "$launcher_pid"
    app_pid=""
    local how
    how=$(cat "$work/status" 2>/dev/null)
    [ "$how" = "$1" ] && pass "$2: ended by $how" || { fail "$2: ended by '$how', not $1"; cat "$work/app.log"; }
    [ ! -e "$folder" ] && pass "$2: cue folder removed" ||
        fail "$2: left behind: $(ls -la "$folder")"
    # (libpulse and Qt leave folders of their own there.)
    local ours
    ours=$(find "$work/tmp" -maxdepth 1 -name 'zwirbelhaus-*' -o -maxdepth 1 -name 'memory*')
    [ -z "$ours" ] && pass "$2: nothing of ours in the temporary folder" ||
        fail "$2: left in the temporary folder: $ours"
}

start_xvfb "$work/xvfb.log" -screen 0 1024x768x24 || exit 1

for signal in TERM HUP INT; do
    if start_game; then
        kill -s "$signal" "$app_pid"
        expect_gone "signal $(kill -l "$signal")" "SIG$signal"
    else
        fail "SIG$signal: no window or no cue folder"
        cat "$work/app.log"
    fi
done

# A signal while a message box holds the game in a loop of its own: the
# error report of a cue that cannot be written.
if start_game; then
    mkdir "$folder/memoryklick"
    xdotool mousemove $((117 + 3 + 54)) $((99 + 3 + 54)) click 1
    report() { [ "$(xdotool search --onlyvisible --name '^Zwirbelhaus$' 2>/dev/null | wc -l)" -ge 2 ]; }
    if wait_for 30 report; then
        kill -s TERM "$app_pid"
        expect_gone "signal 15" "SIGTERM with the error report open"
    else
        fail "no error report"
        cat "$work/app.log"
    fi
else
    fail "error report: no window or no cue folder"
fi

# The X server goes away (a logout on a plain X desktop): Qt ends the program
# with status 1 at once, past the window; the folder goes all the same. Qt's
# objects are never destroyed on that way out, so under the leak checker what
# they hold (font caches and the like) would count as leaked.
if start_game ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"; then
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    expect_gone "exit 1" "X server gone"
    grep -q "X11 connection broke" "$work/app.log" && pass "X server gone: Qt's reason logged" ||
        fail "X server gone: $(cat "$work/app.log")"
else
    fail "X server gone: no window or no cue folder"
    cat "$work/app.log"
fi

# A signal while the start-up's message box is open: a screen too narrow
# for the board. The folder of the run is made before the box shows.
start_xvfb "$work/xvfb.log" -screen 0 640x480x24 || exit 1
hint_box() {
    xdotool search --onlyvisible --name '^Hinweis$' >/dev/null 2>&1 &&
        folder=$(find "$work/tmp" -maxdepth 1 -name 'zwirbelhaus-??????' -type d) && [ -n "$folder" ]
}
if launch && wait_for 60 hint_box; then
    kill -s TERM "$app_pid"
    expect_gone "signal 15" "SIGTERM with the start-up's message open"
else
    fail "start-up message: no box or no cue folder"
    cat "$work/app.log"
fi

echo "quitting: $failures failed checks"
exit $((failures > 0))
