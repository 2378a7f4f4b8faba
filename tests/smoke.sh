#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end: the real program in a real X server. Starts it on screens of
# several sizes and depths and looks at what it shows and what it writes.
# Usage: tests/smoke.sh path/to/zwirbelhaus [folder for screenshots]
set -u
program=$(readlink -f "$1")
shots=${2:-$(dirname "$program")}
work=$(mktemp -d)
failures=0
xvfb_pid=""
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

start_x() { # WIDTHxHEIGHTxDEPTH
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    exec 5>"$work/display"
    Xvfb -displayfd 5 -screen 0 "$1" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 5>&-
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$work/display")"
    : >"$work/display"
}

fresh_home() { # a new user: empty config and temporary folders
    rm -rf "$work/config" "$work/tmp"
    mkdir -p "$work/config" "$work/tmp"
    export XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
}

wait_window() { # name pattern; prints the window id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

pixel() { # x y -> "r,g,b" of the screen
    import -window root -crop 1x1+"$1"+"$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}

store="registry.reg"

# A screen of 1024 x 768 at 24 bits: the board centred at 117, 99, dealt and covered.
start_x 1024x768x24
fresh_home
cd "$work" || exit 1
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
if win=$(wait_window '^Memory'); then
    sleep 1
    import -window root "$shots/smoke-1024x768.png"
    geometry=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
    [ "$geometry" = "1024x768" ] && pass "window fills the screen" || fail "window is $geometry"
    [ "$(pixel 5 5)" = "245,245,53" ] && pass "yellow window" || fail "corner is $(pixel 5 5)"
    back=$(pixel $((117 + 3 + 54)) $((99 + 3 + 54)))
    [ "$back" != "245,245,53" ] && [ -n "$back" ] && pass "card 1 at 120,102" || fail "no card at 120,102 ($back)"
    [ "$(pixel $((117 + 1)) $((99 + 1)))" = "245,245,53" ] && pass "board edge at 117,99" || fail "board edge $(pixel 118 100)"
    file="$XDG_CONFIG_HOME/Rezuvadavazez/$store"
    if [ -f "$file" ]; then
        grep -q '^"topname"="______________________________________________________________________"' "$file" &&
            grep -q '^"toppk"="   0   0   0   0   0   0   0"' "$file" &&
            grep -qF "\"pos\"=\"$work\"" "$file" &&
            pass "store created with the defaults" || { fail "store contents"; cat "$file"; }
    else
        fail "no store file $file"
    fi
    [ -f "$TMPDIR/memorybeginn" ] && pass "welcome cue written" || fail "no memorybeginn"

    # A click on card 1 turns it and sounds the click.
    before=$(pixel $((117 + 3 + 54)) $((99 + 3 + 30)))
    xdotool mousemove $((117 + 3 + 54)) $((99 + 3 + 54)) click 1
    sleep 1
    import -window root "$shots/smoke-1024x768-click.png"
    after=$(pixel $((117 + 3 + 54)) $((99 + 3 + 30)))
    [ "$after" != "$before" ] && pass "card 1 turned" || fail "card 1 still shows $after"
    [ -f "$TMPDIR/memoryklick" ] && pass "click cue written" || fail "no memoryklick"
else
    fail "no window at 1024x768"
    cat "$work/app.log"
fi
kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=""

# Screens the game refuses: one message, then the end, writing nothing.
refuse() { # screen, expected words of the message
    start_x "$1"
    fresh_home
    "$program" >"$work/app.log" 2>&1 &
    app_pid=$!
    if box=$(wait_window 'Hinweis'); then
        import -window root "$shots/smoke-$1.png"
        xdotool search --name '^Memory' >/dev/null 2>&1 && xwininfo -id "$(xdotool search --name '^Memory' | head -n1)" | grep -q 'IsViewable' &&
            fail "$1: main window visible"
        eval "$(xdotool getwindowgeometry --shell "$box")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
        xdotool key Return
        for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
        if kill -0 "$app_pid" 2>/dev/null; then
            fail "$1: still running after the message"
        else
            wait "$app_pid"; rc=$?
            [ $rc -eq 0 ] && pass "$1: message, then the end" || fail "$1: exit code $rc"
        fi
        app_pid=""
        # (The sound server's client may leave its own files; the game writes none.)
        written=$(find "$XDG_CONFIG_HOME/Rezuvadavazez" "$TMPDIR"/memory* 2>/dev/null)
        [ -z "$written" ] && pass "$1: nothing written" || fail "$1: wrote $written"
    else
        fail "$1: no message box"
        cat "$work/app.log"
    fi
}
refuse 799x600x24
refuse 1024x768x15

echo "smoke: $failures failed checks"
exit $((failures > 0))
