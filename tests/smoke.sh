#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end: the real program in a real X server. Starts it on screens of
# several sizes and depths and looks at what it shows and what it writes.
# Usage: tests/smoke.sh path/to/zwirbelhaus [folder for screenshots]
set -u
# shellcheck source=tests/xserver-lib.sh
. "$(dirname "$0")/xserver-lib.sh"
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
    start_xvfb "$work/xvfb.log" -screen 0 "$1" || { echo "smoke: no X server"; exit 1; }
}

fresh_home() { # a new user: empty config, temporary and runtime folders
    rm -rf "$work/config" "$work/tmp" "$work/run"
    mkdir -p "$work/config" "$work/tmp"
    mkdir -m 700 "$work/run"
    export XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run"
}

visible_window() { # name pattern; prints the window id
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && echo "$id"
}
wait_window() { # name pattern; prints the window id
    wait_for 60 visible_window "$1"
}

pixel() { # x y -> "r,g,b" of the screen
    import -window root -crop 1x1+"$1"+"$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}

store="registry.reg"

ended() { ! kill -0 "$app_pid" 2>/dev/null; }
expect_end() { # seconds, what it shows: the program ends by itself, with 0
    wait_for "$1" ended
    if kill -0 "$app_pid" 2>/dev/null; then
        fail "$2: still running"
    else
        wait "$app_pid"
        rc=$?
        [ $rc -eq 0 ] && pass "$2" || fail "$2: exit code $rc"
        app_pid=""
    fi
}

card_x() { echo $((117 + 3 + 113 * (($1 - 1) % 7) + 54)); }
card_y() { echo $((99 + 3 + 113 * (($1 - 1) / 7) + 54)); }
click_card() { xdotool mousemove "$(card_x "$1")" "$(card_y "$1")" click 1; }
same_picture() { # two cards show the same picture
    import -window root -crop 100x100+$(($(card_x "$1") - 50))+$(($(card_y "$1") - 50)) "$work/a.ppm"
    import -window root -crop 100x100+$(($(card_x "$2") - 50))+$(($(card_y "$2") - 50)) "$work/b.ppm"
    [ "$(compare -metric AE "$work/a.ppm" "$work/b.ppm" null: 2>&1)" = 0 ]
}
opening_cue_over() { # the recording: sound, then 300 ms of quiet; or 3 s of quiet
    od -An -v -t d2 -w882 "$work/rec.raw" | awk '
        { e = 0; for (i = 1; i <= NF; i++) e += $i * $i }
        e / NF > 327.68 ^ 2 { last = NR }
        END { exit !(last ? NR - last >= 30 : NR >= 300) }'
}
face_up() { # card, a card known to be covered: the first no longer shows the back
    ! same_picture "$1" "$2"
}
covered() { # card, a card known to be covered
    same_picture "$1" "$2"
}

# A screen of 1024 x 768 at 24 bits: the board centred at 117, 99, dealt and covered.
# No runtime folder, so the cues go to a folder of their own in the temporary
# folder, where another account has set traps under the cues' names.
start_x 1024x768x24
fresh_home
mkdir "$TMPDIR/memoryklick"
printf 'RIFF fremd' >"$TMPDIR/memoryrichtig"
ln -s "$work/fremd" "$TMPDIR/memorybeginn"
cd "$work" || exit 1
env -u XDG_RUNTIME_DIR "$program" >"$work/app.log" 2>&1 &
app_pid=$!
if win=$(wait_window '^Zwirbelhaus$'); then
    # Painted: the yellow window with a card at its place.
    wait_for 30 eval '[ "$(pixel 5 5)" = "245,245,53" ] &&
        [ "$(pixel $((117 + 3 + 54)) $((99 + 3 + 54)))" != "245,245,53" ]'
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
    cues=$(find "$TMPDIR" -maxdepth 1 -name 'zwirbelhaus-??????' -type d -perm 700)
    [ -f "$cues/memorybeginn" ] && pass "welcome cue written to $cues" || fail "no memorybeginn: $(ls -l "$TMPDIR")"

    # Card 1 against every other card until the pair is found, with the
    # sound recorded: the clicks, and the pair cue once the pair is found.
    recording=""
    if [ "${ZWIRBEL_REQUIRE_AUDIO:-}" = 1 ]; then
        parec -d null.monitor --latency-msec=20 --format=s16le --rate=44100 --channels=1 \
            >"$work/rec.raw" 2>/dev/null &
        recording=$!
        # The first click would cut the opening cue short and sound inside it:
        # the moves begin once the cue is over (or was over before recording).
        wait_for 20 opening_cue_over || fail "opening cue still sounding after 20 s"
        # Where the moves begin in the recording (ms): what sounds before is
        # the tail of the opening cue, which is about as long as the pair cue.
        moves_from=$(($(stat -c %s "$work/rec.raw") / 882 * 10))
    fi
    before=$(pixel $((117 + 3 + 54)) $((99 + 3 + 30)))
    pair=""
    for k in $(seq 2 28); do
        # A card that stays covered through this move, to tell a back from a face.
        ref=28
        [ "$k" -ge 27 ] && ref=2
        # The pauses keep the clicks apart in the recording, where each is
        # counted; the waits are for what the screen shows.
        click_card 1
        sleep 0.3
        wait_for 20 face_up 1 "$ref"
        [ "$k" -gt 2 ] && wait_for 20 covered $((k - 1)) "$ref"
        click_card "$k"
        sleep 0.3
        wait_for 20 face_up "$k" "$ref"
        if same_picture 1 "$k"; then pair=$k; sleep 2; break; fi
    done
    import -window root "$shots/smoke-1024x768-pair.png"
    after=$(pixel $((117 + 3 + 54)) $((99 + 3 + 30)))
    [ "$after" != "$before" ] && pass "card 1 turned" || fail "card 1 still shows $after"
    [ -n "$pair" ] && pass "pair of card 1 found at card $pair" || fail "no pair for card 1"
    [ -f "$cues/memoryklick" ] && [ -f "$cues/memoryrichtig" ] && pass "cue files written" ||
        fail "cue files missing: $(ls "$cues")"
    if [ -n "$recording" ]; then
        kill "$recording"; wait "$recording" 2>/dev/null
        # Stretches of sound in the recording, in 10 ms steps: "start length".
        od -An -v -t d2 -w882 "$work/rec.raw" | awk '
            { e = 0; for (i = 1; i <= NF; i++) e += $i * $i; loud = (e / NF > 327.68 ^ 2) }
            loud && !run { start = NR; run = 1 }
            !loud && run { print (start - 1) * 10, (NR - start) * 10; run = 0 }' |
            awk -v from="$moves_from" '$1 >= from' >"$work/runs"
        clicks=$(awk '$2 >= 10 && $2 <= 60' "$work/runs" | wc -l)
        chime=$(awk '$2 >= 1300 && $2 <= 1600' "$work/runs" | wc -l)
        [ "$clicks" -ge $((2 * (pair - 1) - 1)) ] && pass "$clicks clicks heard" ||
            fail "$clicks clicks heard: $(tr '\n' ' ' <"$work/runs")"
        [ "$chime" -eq 1 ] && pass "pair cue heard" || fail "pair cue: $(tr '\n' ' ' <"$work/runs")"
    else
        echo "SKIP: no sound server, nothing recorded"
    fi
    # A child's double click on the second card of a move is one click: the
    # first card stays up beside it instead of turning back at once.
    read -r first second untouched _ < <(seq 2 28 | grep -vx "${pair:-0}" | tr '\n' ' ')
    click_card "$first"
    wait_for 20 face_up "$first" "$untouched"
    xdotool mousemove "$(card_x "$second")" "$(card_y "$second")" click --repeat 2 --delay 70 1
    wait_for 20 face_up "$second" "$untouched"
    # A first card turned back would show only after the second click's repaint.
    sleep 0.5
    import -window root "$shots/smoke-1024x768-doubleclick.png"
    if same_picture "$first" "$untouched"; then
        fail "double click on card $second turned card $first back"
    elif same_picture "$second" "$untouched"; then
        fail "double click on card $second left it covered"
    else
        pass "double click on card $second: both cards of the move stay up"
    fi
    # The End button sounds its cue, waits for it and ends the program.
    xdotool mousemove $((117 + 64 + 88)) $((99 + 472 + 38)) click 1
    expect_end 60 "End button ends the program"
    # The traps are as they were and the folder of the run is gone.
    [ -d "$TMPDIR/memoryklick" ] && [ "$(cat "$TMPDIR/memoryrichtig")" = "RIFF fremd" ] &&
        [ ! -e "$work/fremd" ] && pass "traps in the temporary folder untouched" ||
        fail "traps changed: $(ls -l "$TMPDIR" "$work")"
    [ -z "$(find "$TMPDIR" -name 'zwirbelhaus-*')" ] && pass "cue folder removed at the end" ||
        fail "left behind: $(find "$TMPDIR" -name 'zwirbelhaus-*')"
else
    fail "no window at 1024x768"
    cat "$work/app.log"
fi
[ -n "$app_pid" ] && { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; app_pid=""; }

# Screens the game refuses: one message, then the end, writing nothing.
refuse() { # screen, expected words of the message
    start_x "$1"
    fresh_home
    "$program" >"$work/app.log" 2>&1 &
    app_pid=$!
    if box=$(wait_window '^Hinweis$'); then
        import -window root "$shots/smoke-$1.png"
        xdotool search --name '^Zwirbelhaus$' >/dev/null 2>&1 && xwininfo -id "$(xdotool search --name '^Zwirbelhaus$' | head -n1)" | grep -q 'IsViewable' &&
            fail "$1: main window visible"
        eval "$(xdotool getwindowgeometry --shell "$box")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
        xdotool key Return
        expect_end 60 "$1: message, then the end"
        # (The sound server's client may leave its own files; the game writes none.)
        written=$(find "$XDG_CONFIG_HOME/Rezuvadavazez" "$TMPDIR"/memory* "$XDG_RUNTIME_DIR"/zwirbelhaus/* 2>/dev/null)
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
