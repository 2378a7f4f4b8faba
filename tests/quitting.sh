#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end: the real program ended from outside, as a logout, a closed
# terminal, Ctrl+C or a dying X server end it. Without a private runtime
# folder its cues live in a folder made for the run in the shared temporary
# folder; every way out removes it, and the program says why it ended: a
# signal ends it by that signal, after its orderly clean-up, as a shell loop
# around it must see (tests/wartestatus.py tells death by a signal from an
# exit status, which a shell's $? cannot). A run that was killed leaves its
# folder to the next start, which removes it; a store lock another program
# holds delays the start a moment and never keeps a signal from ending it.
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
holder_pid=""

# Another program holds the store's lock (a copy of the game stopped in its write); flock -o
# keeps the lock itself, so killing it frees the lock.
hold_store_lock() {
    mkdir -p "$work/config/Rezuvadavazez"
    # The list as a start writes it back, so that the start has nothing to write but cannot.
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Rezuvadavazez]\r\n"pos"="%s"\r\n"topname"="%s"\r\n"toppk"="%s"\r\n' \
        "$work" "$(printf '_%.0s' $(seq 70))" "$(printf '   0%.0s' $(seq 7))" \
        >"$work/config/Rezuvadavazez/registry.reg"
    flock -o "$work/config/Rezuvadavazez/registry.reg.lock" sleep 600 &
    holder_pid=$!
    lock_held() { ! flock -n -s "$work/config/Rezuvadavazez/registry.reg.lock" true; }
    wait_for 30 lock_held
}
free_store_lock() {
    [ -n "$holder_pid" ] || return 0
    kill $(pgrep -P "$holder_pid") "$holder_pid" 2>/dev/null
    wait "$holder_pid" 2>/dev/null
    holder_pid=""
}

cleanup() {
    free_store_lock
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
    [ -z "${prepare:-}" ] || $prepare || return 1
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

# SIGKILL leaves the run's folder behind; the next start removes it (once it is older than
# ten minutes: a younger one may be a run's that has not locked it yet).
bring_back_killed() {
    mv "$work/killed" "$work/tmp/$killed_name" && touch -d '-1 hour' "$work/tmp/$killed_name"
}
if start_game; then
    kill -s KILL "$app_pid"
    wait_for 60 ended
    wait "$launcher_pid"
    app_pid=""
    killed_name=$(basename "$folder")
    if [ -f "$folder/memorybeginn" ] && mv "$folder" "$work/killed" &&
        prepare=bring_back_killed start_game; then
        [ ! -e "$work/tmp/$killed_name" ] && pass "SIGKILL: the next start removed the folder left" ||
            fail "SIGKILL: the next start left $killed_name"
        kill -s TERM "$app_pid"
        expect_gone "signal 15" "after SIGKILL, SIGTERM"
    else
        fail "SIGKILL: no folder left, or no second start"
        cat "$work/app.log"
    fi
else
    fail "SIGKILL: no window or no cue folder"
fi

# The store's lock held by another program: the start waits a moment, goes on without the
# store's writes, and a signal ends it as ever.
store_log() { grep -q "is held by another program; the store is read, not written" "$work/app.log"; }
if prepare=hold_store_lock start_game QT_LOGGING_RULES=zwirbelhaus.store.info=true; then
    store_log && pass "store lock held: the start went on, and said why" ||
        { fail "store lock held: nothing said"; cat "$work/app.log"; }
    kill -s TERM "$app_pid"
    expect_gone "signal 15" "store lock held, SIGTERM"
else
    fail "store lock held: no window or no cue folder"
    cat "$work/app.log"
fi
free_store_lock

# A signal while the start waits for that lock ends the wait and the program, before the
# window shows. The first wait may come before the program's own handlers are set (the
# choices are read before the display is opened); then the signal's default ends it.
waiting_for_lock() {
    local fd
    for fd in /proc/"$app_pid"/fd/*; do
        [[ $(readlink "$fd" 2>/dev/null) == */registry.reg.lock ]] && return 0
    done
    return 1
}
if prepare=hold_store_lock launch QT_LOGGING_RULES=zwirbelhaus.store.info=true &&
    wait_for 60 waiting_for_lock; then
    kill -s TERM "$app_pid"
    expect_gone "signal 15" "SIGTERM while waiting for the store's lock"
    if ! store_log; then
        pass "SIGTERM while waiting: the wait ended at the signal"
    else
        fail "SIGTERM while waiting: $(cat "$work/app.log")"
    fi
else
    fail "SIGTERM while waiting: the start never waited for the lock"
    cat "$work/app.log"
fi
free_store_lock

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
